#include "events/FolderCache.h"

#include "calendar/Translate.h"
#include "calendar/DateServices.h"
#include "calendar/RegularFile.h"
#include "events/ContentHash.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

namespace lunisol::events {

namespace {

// How far around today a new file's dates are tried while the guard's note names it.
constexpr int32_t kTrialDays = 400;

// A file whose times lie within this of the moment it was looked at may change again within
// the same timestamp (coarse file system clocks) and is not trusted by its key alone.
constexpr int64_t kRecentNs = 2'000'000'000;

CalendarDay LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CalendarDay::OfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
        .value_or(CalendarDay{});
}

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

int64_t NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

} // namespace

TFolderCache::TFolderCache(std::string folder, EventFileReader reader)
    : FFolder(std::move(folder)), FReader(reader) {}

void TFolderCache::Refresh(TReadGuard* guard) {
    FParsed = 0;
    FStopped = false;
    FFolderProblem.reset();
    DIR* dir = ::opendir(FFolder.c_str());
    if (!dir) {
        if (errno != ENOENT)
            FFolderProblem = FileProblem{FFolder, std::strerror(errno)};
        FFiles.clear();
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (IsEventFileName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());

    const CalendarDay today = LocalToday();
    ZoneBudget zones;
    std::map<std::string, Entry> files;
    for (const std::string& name : names) {
        if (FStop && *FStop) {
            FStopped = true;
            break;
        }
        const std::string path = FFolder + "/" + name;
        // The key before the content: a change after it shows as another key next time.
        struct stat info {};
        const bool stated = ::stat(path.c_str(), &info) == 0;
        Entry entry;
        if (stated)
            entry.Key = {uint64_t(info.st_dev), uint64_t(info.st_ino), uint64_t(info.st_size),
                         Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
        const auto old = FFiles.find(name);
        const bool known = old != FFiles.end();
        if (stated && known && !old->second.Recent && old->second.Key == entry.Key) {
            files.emplace(name, std::move(old->second));
            continue;
        }
        entry.Recent =
            !stated || NowNs() - std::max(entry.Key.Modified, entry.Key.Changed) < kRecentNs;
        std::string error;
        const auto content = ReadRegularFile(path, kMaxEventFileBytes,
                                             [&error](const std::string& e) { error = e; });
        if (!content) {
            // A file gone since the listing is no problem; one that cannot be read is kept
            // out of the cache, to be tried again.
            if (!error.empty()) {
                entry.Problem = FileProblem{path, error};
                files.emplace(name, std::move(entry));
            }
            continue;
        }
        const auto named = [&guard, &path] {
            for (const SkippedFile& skipped : guard ? guard->Skipped() : std::set<SkippedFile>{})
                if (skipped.Path == path)
                    return true;
            return false;
        };
        if (FMayMatter && !FMayMatter(*content) && !named())
            continue;
        entry.Hash = ContentHash(*content);
        if (guard && guard->IsSkipped(path, entry.Hash)) {
            // Tried again at each reading: the user may ask for it meanwhile.
            entry.Recent = true;
            entry.Problem = FileProblem{
                path, Tr("the program ended while reading it last time; skipped until it changes"),
                entry.Hash, true};
            files.emplace(name, std::move(entry));
            continue;
        }
        entry.Parsed = true;
        if (known && old->second.Parsed && old->second.Hash == entry.Hash) {
            // The same content under a new key (touched, or copied over with the same bytes).
            entry.Events = std::move(old->second.Events);
            entry.Problem = std::move(old->second.Problem);
            files.emplace(name, std::move(entry));
            continue;
        }
        ++FParsed;
        const bool noted = guard && !guard->IsKnownGood(entry.Hash);
        if (noted)
            guard->Reading(path, entry.Hash);
        EventFileContent file = FReader(*content, path, &zones);
        if (noted) {
            // What the window does with the events first, while the note still names the file.
            for (const EventRecord& record : file.Events) {
                record.NextOccurrence(today);
                record.Occurrences(today - kTrialDays, today + kTrialDays);
            }
            guard->Read(entry.Hash);
        }
        if (!file.Error.empty())
            entry.Problem = FileProblem{path, file.Error, entry.Hash};
        entry.Events = std::move(file.Events);
        files.emplace(name, std::move(entry));
    }
    if (FStopped) // what was taken from the old entries goes back
        for (auto& [name, entry] : files)
            FFiles[name] = std::move(entry);
    else
        FFiles = std::move(files);
    if (guard)
        guard->Done();
}

FolderContent TFolderCache::Read(TReadGuard* guard) {
    Refresh(guard);
    FolderContent out;
    if (FFolderProblem)
        out.Problems.push_back(*FFolderProblem);
    for (const auto& [name, entry] : FFiles) {
        if (entry.Problem)
            out.Problems.push_back(*entry.Problem);
        out.Events.insert(out.Events.end(), entry.Events.begin(), entry.Events.end());
    }
    return out;
}

FolderContent TFolderCache::ReadOnce(TReadGuard* guard) {
    Refresh(guard);
    FolderContent out;
    if (FFolderProblem)
        out.Problems.push_back(std::move(*FFolderProblem));
    for (auto& [name, entry] : FFiles) {
        if (entry.Problem)
            out.Problems.push_back(std::move(*entry.Problem));
        std::move(entry.Events.begin(), entry.Events.end(), std::back_inserter(out.Events));
    }
    FFiles.clear();
    return out;
}

} // namespace lunisol::events
