#include "events/EventFolder.h"

#include "calendar/Translate.h"
#include "calendar/AtomicFile.h"
#include "calendar/RegularFile.h"
#include "events/ContentHash.h"
#include "events/DayFilter.h"
#include "events/FolderCache.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <unistd.h>

namespace lunisol::events {

namespace {

// The user's own days: readable by the user alone.
constexpr mode_t kEventFileMode = 0600;

std::string ErrorText(int error) { return std::strerror(error); }

// The file's content now, as it was read (or whatever it is, when forced): nothing, and Gone,
// Failed or ChangedOnDisk, when it cannot be read or another program changed it meanwhile.
std::optional<std::string> Current(const EventRecord& read, bool force, WriteResult& result) {
    std::string error;
    auto content = ReadRegularFile(read.Path, kMaxEventFileBytes,
                                   [&error](const std::string& e) { error = e; });
    if (!content) {
        result.Status = error.empty() ? WriteStatus::Gone : WriteStatus::Failed;
        result.Why = error.empty() ? Tr("the file no longer exists") : error;
        return std::nullopt;
    }
    if (ContentHash(*content) != read.Hash && !force) {
        result.Status = WriteStatus::ChangedOnDisk;
        result.Why = Tr("the file changed since it was read");
        return std::nullopt;
    }
    return content;
}

} // namespace

std::string EventFolderPath(const DataFolderEnvironment& env) {
    const std::string data = UserDataFolder(env);
    return data.empty() ? data : data + "/events";
}

bool IsEventFileName(std::string_view name) {
    return name.size() > 4 && !name.starts_with('.') && name.ends_with(".ics");
}

std::string NewUid() {
    std::random_device random;
    constexpr char hex[] = "0123456789abcdef";
    std::string uid;
    for (int i = 0; i < 4; ++i) {
        uint32_t bits = random();
        for (int k = 0; k < 8; ++k, bits >>= 4)
            uid += hex[bits & 0xF];
    }
    return uid + "@lunisol";
}

std::string FileNameForUid(std::string_view uid) {
    std::string name;
    for (const char c : uid.substr(0, 120)) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '@';
        name += kept ? c : '_';
    }
    if (name.empty() || name.front() == '.')
        name.insert(name.begin(), '_');
    return name + ".ics";
}

FolderContent ReadEventFolder(const std::string& folder, TReadGuard* guard, EventFileReader reader,
                              std::optional<DayRange> days) {
    TFolderCache cache(folder, reader);
    if (days)
        cache.Filter([days](std::string_view content) {
            return MayFallWithin(content, days->First, days->Last);
        });
    return cache.ReadOnce(guard);
}

WriteResult CreateEventFile(const std::string& folder, const Event& event, std::time_t now) {
    if (const auto problem = Validate(event)) {
        WriteResult result;
        result.Status = WriteStatus::Invalid;
        result.Why = problem->Text;
        return result;
    }
    const std::string uid = NewUid();
    return WriteNewEventFile(folder, uid, NewEventFileText(event, uid, now));
}

WriteResult WriteNewEventFile(const std::string& folder, const std::string& uid,
                              std::string_view text) {
    WriteResult result;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        result.Why = Fill(Tr("cannot make the folder: %1 (%2)"), {folder, made.message()});
        return result;
    }
    // A new UID's name is free but for a chance of 2^-128; another name rather than replace.
    for (int attempt = 0; attempt < 4; ++attempt) {
        result.Path = folder + "/" + FileNameForUid(attempt == 0 ? uid : NewUid());
        if (::access(result.Path.c_str(), F_OK) == 0)
            continue;
        if (std::string error =
                WriteFileAtomically(result.Path, text, kEventFileMode, AtomicCommit::CreateOnly);
            !error.empty()) {
            result.Why = std::move(error);
            return result;
        }
        result.Status = WriteStatus::Written;
        result.Hash = ContentHash(text);
        return result;
    }
    result.Why = Tr("no free file name");
    return result;
}

WriteResult SaveEventFile(const EventRecord& read, const Event& event, std::time_t now,
                          bool force) {
    WriteResult result;
    result.Path = read.Path;
    if (const auto problem = Validate(event)) {
        result.Status = WriteStatus::Invalid;
        result.Why = problem->Text;
        return result;
    }
    const auto content = Current(read, force, result);
    if (!content)
        return result;
    std::string why;
    const auto text = EditedEventFileText(*content, event, now, &why);
    if (!text) {
        result.Status = WriteStatus::ReadOnly;
        result.Why = why;
        return result;
    }
    if (std::string error = WriteFileAtomically(read.Path, *text, kEventFileMode); !error.empty()) {
        result.Why = std::move(error);
        return result;
    }
    result.Status = WriteStatus::Written;
    result.Hash = ContentHash(*text);
    return result;
}

WriteResult DeleteEventFile(const EventRecord& read, bool force) {
    WriteResult result;
    result.Path = read.Path;
    const auto content = Current(read, force, result);
    if (!content)
        return result;
    if (ParseEventFile(*content).Events.size() > 1) {
        result.Status = WriteStatus::ReadOnly;
        result.Why = Tr("the file holds more than one event");
        return result;
    }
    if (::unlink(read.Path.c_str()) != 0) {
        result.Why = Fill(Tr("cannot remove the file: %1 (%2)"), {read.Path, ErrorText(errno)});
        return result;
    }
    result.Status = WriteStatus::Written;
    return result;
}

std::vector<FileProblem> TProblemLog::NewProblems(const std::vector<FileProblem>& current) {
    std::vector<FileProblem> fresh;
    for (const FileProblem& p : current)
        if (FTold.insert({p.Path + "\n" + p.Why, p.Hash}).second)
            fresh.push_back(p);
    return fresh;
}

} // namespace lunisol::events
