#include "events/ReadGuard.h"

#include "calendar/AtomicFile.h"
#include "calendar/RegularFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace lunisol::events {

namespace {

constexpr std::string_view kJournalPrefix = "reading-";
constexpr std::size_t kMaxStateBytes = 1024 * 1024;

std::string Hex(uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::optional<uint64_t> FromHex(const std::string& text) {
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return std::strtoull(text.c_str(), nullptr, 16);
}

// When the process started, in clock ticks since boot (field 22 of /proc/PID/stat): with the
// process id, it tells a running process from a later one that got the same id.
std::string StartTime(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const std::size_t name = stat.rfind(')');
    if (name == std::string::npos)
        return {};
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22)
            return field;
    return {};
}

std::optional<std::string> Small(const std::string& path) {
    return ReadRegularFile(path, kMaxStateBytes, [](const std::string&) {});
}

} // namespace

std::string StateFolderPath(const std::string& home, const std::string& stateHome) {
    if (stateHome.starts_with('/'))
        return stateHome + "/lunisol";
    if (home.starts_with('/'))
        return home + "/.local/state/lunisol";
    return {};
}

std::string TReadGuard::DefaultFolder() {
    const char* home = std::getenv("HOME");
    const char* state = std::getenv("XDG_STATE_HOME");
    return StateFolderPath(home ? home : "", state ? state : "");
}

TReadGuard::TReadGuard(std::string stateFolder) : FFolder(std::move(stateFolder)) {
    if (FFolder.empty())
        return;
    if (const auto list = Small(SkippedListPath())) {
        std::istringstream lines(*list);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t space = line.find(' ');
            if (const auto hash = FromHex(line.substr(0, space));
                hash && space != std::string::npos)
                FSkipped.insert({line.substr(space + 1), *hash});
        }
    }
    bool added = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kJournalPrefix))
            continue;
        const auto journal = Small(entry.path().string());
        if (!journal)
            continue;
        // "<start time>\n<hash>\n<path>": the process, and the file it was reading.
        std::istringstream lines(*journal);
        std::string started, hash, path;
        std::getline(lines, started);
        const std::string pid = name.substr(kJournalPrefix.size());
        if (!started.empty() && StartTime(pid) == started)
            continue; // still running (or reading at this moment)
        if (std::getline(lines, hash) && std::getline(lines, path) && FromHex(hash) &&
            !path.empty())
            added |= FSkipped.insert({path, *FromHex(hash)}).second;
        std::filesystem::remove(entry.path(), error);
    }
    if (added)
        SaveSkipped();
}

TReadGuard::~TReadGuard() { Done(); }

std::string TReadGuard::SkippedListPath() const { return FFolder + "/skipped-files"; }

std::string TReadGuard::JournalPath() const {
    return FFolder + "/" + std::string(kJournalPrefix) + std::to_string(::getpid());
}

bool TReadGuard::IsSkipped(const std::string& path, uint64_t hash) const {
    return FSkipped.count({path, hash}) > 0;
}

void TReadGuard::Reading(const std::string& path, uint64_t hash) {
    if (FFolder.empty())
        return;
    if (FJournal < 0) {
        std::error_code error;
        std::filesystem::create_directories(FFolder, error);
        FJournal = ::open(JournalPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (FJournal < 0)
            return;
    }
    // No flush to the disk: what it guards against is the process ending, not the machine.
    static const std::string started = StartTime("self");
    const std::string note = started + "\n" + Hex(hash) + "\n" + path + "\n";
    if (::pwrite(FJournal, note.data(), note.size(), 0) == static_cast<ssize_t>(note.size())) {
        [[maybe_unused]] const int cut = ::ftruncate(FJournal, static_cast<off_t>(note.size()));
    }
}

void TReadGuard::Read(uint64_t hash) {
    FGood.insert(hash);
    if (FJournal >= 0) {
        [[maybe_unused]] const int cut = ::ftruncate(FJournal, 0);
    }
}

void TReadGuard::Done() {
    if (FJournal < 0)
        return;
    ::close(FJournal);
    FJournal = -1;
    ::unlink(JournalPath().c_str());
}

void TReadGuard::TryAgain(const std::string& path) {
    const std::size_t before = FSkipped.size();
    std::erase_if(FSkipped, [&path](const SkippedFile& f) { return f.Path == path; });
    if (FSkipped.size() != before)
        SaveSkipped();
}

void TReadGuard::SaveSkipped() const {
    std::string text;
    for (const SkippedFile& f : FSkipped)
        text += Hex(f.Hash) + " " + f.Path + "\n";
    std::error_code error;
    std::filesystem::create_directories(FFolder, error);
    if (FSkipped.empty())
        std::filesystem::remove(SkippedListPath(), error);
    else
        WriteFileAtomically(SkippedListPath(), text, 0600);
}

} // namespace lunisol::events
