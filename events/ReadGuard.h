#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Keeps a file that ends the program while it is read from ending every later start too.
// Before a file not yet known good is read (and its dates tried), the process notes it in a
// journal of its own in the state folder; the note goes once the folder is read. A journal
// left by a process that is no longer running names the file it died on: from then on that
// file, as long as its content stays the same, is skipped and named to the user, and left
// exactly as it is, until the user asks to try it again.
namespace lunisol::events {

// $XDG_STATE_HOME/lunisol (~/.local/state/lunisol); empty when neither is an absolute path.
std::string StateFolderPath(const std::string& home, const std::string& stateHome);

struct SkippedFile {
    std::string Path;
    uint64_t Hash = 0; // of the content it died on: another content is read again
    friend auto operator<=>(const SkippedFile&, const SkippedFile&) = default;
};

class TReadGuard {
public:
    // No folder: nothing is noted or skipped.
    TReadGuard() = default;
    // Takes over the journals that processes no longer running left in the folder.
    explicit TReadGuard(std::string stateFolder);
    ~TReadGuard();
    TReadGuard(const TReadGuard&) = delete;
    TReadGuard& operator=(const TReadGuard&) = delete;

    // For the folder of the process's XDG_STATE_HOME (or HOME).
    static std::string DefaultFolder();

    bool IsSkipped(const std::string& path, uint64_t hash) const;
    // Whether this content was read whole in this process already (then it needs no note).
    bool IsKnownGood(uint64_t hash) const { return FGood.count(hash) > 0; }
    // Notes the file about to be read; Read says it went well.
    void Reading(const std::string& path, uint64_t hash);
    void Read(uint64_t hash);
    // The reading of the folder is over: the journal goes.
    void Done();
    // The user asks for the file to be read again, whatever it held.
    void TryAgain(const std::string& path);

    const std::set<SkippedFile>& Skipped() const { return FSkipped; }

private:
    std::string SkippedListPath() const;
    std::string JournalPath() const;
    void SaveSkipped() const;

    std::string FFolder;
    std::set<SkippedFile> FSkipped;
    std::set<uint64_t> FGood;
    int FJournal = -1;
};

} // namespace lunisol::events
