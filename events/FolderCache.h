#pragma once

#include "events/EventFolder.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The events folder as a program that keeps running reads it again and again: a file is read
// and parsed again only when it may have changed since the last reading, as khal keeps its
// vdir's cache. A file is known by its name and by the device, inode, size, modification and
// status-change times of what the name gives: a sync that renames a new file over the old one
// gives another inode, and a rewrite in place that keeps the size and puts the modification
// time back still moves the status-change time. A file changed within the timestamps'
// granularity of its reading cannot be told apart that way: it is read again at the next
// reading too, and parsed again only where its content differs.
namespace lunisol::events {

class TFolderCache {
public:
    explicit TFolderCache(std::string folder, EventFileReader reader = ParseEventFile);

    // The folder as it is now, as ReadEventFolder gives it; the guard notes and skips the
    // files parsed anew, as there.
    FolderContent Read(TReadGuard* guard = nullptr);
    // The same, leaving nothing behind (a reading that is not repeated).
    FolderContent ReadOnce(TReadGuard* guard = nullptr);

    // The files the last reading parsed.
    std::size_t ParsedLast() const { return FParsed; }

    // Where set, a file whose content it refuses is left out unparsed, as if it were not
    // there (a command that asks for one day, MayFallWithin); a file the guard skips is still
    // named.
    void Filter(std::function<bool(std::string_view)> mayMatter) {
        FMayMatter = std::move(mayMatter);
    }

    // Where set, a reading ends between two files once it is (the program ends): what it
    // gives then is incomplete, and the cache stays as the reading before left it.
    void StopWhen(const std::atomic<bool>* stop) { FStop = stop; }
    bool Stopped() const { return FStopped; }

private:
    struct FileKey {
        uint64_t Device = 0, Inode = 0, Size = 0;
        int64_t Modified = 0, Changed = 0; // nanoseconds since 1970
        friend bool operator==(const FileKey&, const FileKey&) = default;
    };
    struct Entry {
        FileKey Key;
        bool Recent = false; // changed so shortly before its reading that the key may not tell
        bool Parsed = false; // Events and Problem are what the reader made of the content
        uint64_t Hash = 0;
        std::vector<EventRecord> Events;
        std::optional<FileProblem> Problem;
    };

    void Refresh(TReadGuard* guard);

    std::string FFolder;
    EventFileReader FReader;
    std::map<std::string, Entry> FFiles; // by name
    std::optional<FileProblem> FFolderProblem;
    std::size_t FParsed = 0;
    std::function<bool(std::string_view)> FMayMatter;
    const std::atomic<bool>* FStop = nullptr;
    bool FStopped = false;
};

} // namespace lunisol::events
