// A folder read again parses only the files that changed since, however they changed: in
// place, renamed over, touched back to the old time; and a file parsed again is guarded again.
#include "events/FolderCache.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunisol::events {
namespace {

namespace fs = std::filesystem;

std::string EventText(const std::string& uid, const char* date, const char* title = "t") {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:" + title + "\r\nDTSTART;VALUE=DATE:" + date +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

using test::WriteFile;

// The names the reader was given since the last look.
std::set<std::string>& Parsed() {
    static std::set<std::string> names;
    return names;
}

EventFileContent Counting(std::string_view content, const std::string& path, ZoneBudget* zones) {
    Parsed().insert(fs::path(path).filename().string());
    if (content.find("BOOM") != std::string_view::npos) // a fault in the reader
        std::abort();
    return ParseEventFile(content, path, zones);
}

class FolderCacheTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "events");
        for (const char* name : {"a", "b", "c", "d"})
            WriteFile(Events() / (std::string(name) + ".ics"), EventText(name, "20270301"));
        Parsed().clear();
    }
    fs::path Events() const { return root_ / "events"; }

    // Reads and says what the reader parsed, and the titles read.
    std::pair<std::set<std::string>, std::string> ReadAgain(TFolderCache& cache,
                                                            TReadGuard* guard = nullptr) {
        Parsed().clear();
        const FolderContent content = cache.Read(guard);
        std::string titles;
        for (const EventRecord& e : content.Events)
            titles += e.Uid + "=" + e.Model.Title + " ";
        EXPECT_EQ(cache.ParsedLast(), Parsed().size());
        return {Parsed(), titles};
    }

    const test::TempFolder temp_{"lunisol-cache"};
    const fs::path root_ = temp_.Path();
};

using Names = std::set<std::string>;

TEST_F(FolderCacheTest, OnlyWhatChangedIsParsedAgain) {
    TFolderCache cache(Events().string(), Counting);
    EXPECT_EQ(ReadAgain(cache).first, (Names{"a.ics", "b.ics", "c.ics", "d.ics"}));
    EXPECT_EQ(ReadAgain(cache).first, Names{}) << "nothing changed";

    // b: rewritten in place with the same size, its modification time put back (as a careless
    // tool or a restore does); c: a sync's new file renamed over it, same size and time; d
    // deleted; e new; a touched with the same content.
    struct stat before {};
    ASSERT_EQ(::stat((Events() / "b.ics").c_str(), &before), 0);
    WriteFile(Events() / "b.ics", EventText("b", "20270301", "B"));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, (Events() / "b.ics").c_str(), times, 0), 0);
    WriteFile(Events() / ".c.ics.tmp", EventText("c", "20270301", "C"));
    ASSERT_EQ(::utimensat(AT_FDCWD, (Events() / ".c.ics.tmp").c_str(), times, 0), 0);
    fs::rename(Events() / ".c.ics.tmp", Events() / "c.ics");
    fs::remove(Events() / "d.ics");
    WriteFile(Events() / "e.ics", EventText("e", "20270301"));
    fs::last_write_time(Events() / "a.ics", fs::file_time_type::clock::now());

    const auto [parsed, titles] = ReadAgain(cache);
    EXPECT_EQ(parsed, (Names{"b.ics", "c.ics", "e.ics"}));
    EXPECT_EQ(titles, "a=t b=B c=C e=t ");
    EXPECT_EQ(ReadAgain(cache).first, Names{});
}

TEST_F(FolderCacheTest, AFileParsedAgainIsGuardedAgain) {
    const std::string state = (root_ / "state").string();
    EXPECT_DEATH(
        {
            TReadGuard guard(state);
            TFolderCache cache(Events().string(), Counting);
            cache.Read(&guard);
            WriteFile(Events() / "b.ics", EventText("b", "20270301", "BOOM"));
            cache.Read(&guard);
        },
        "");
    TReadGuard guard(state);
    ASSERT_EQ(guard.Skipped().size(), 1u);
    EXPECT_EQ(guard.Skipped().begin()->Path, (Events() / "b.ics").string());

    // Skipped and named while it stays so; read again once the user asks.
    TFolderCache cache(Events().string(), Counting);
    FolderContent content = cache.Read(&guard);
    ASSERT_EQ(content.Problems.size(), 1u);
    EXPECT_TRUE(content.Problems[0].Skipped);
    EXPECT_EQ(content.Events.size(), 3u);
    WriteFile(Events() / "b.ics", EventText("b", "20270301", "fixed"));
    content = cache.Read(&guard);
    EXPECT_TRUE(content.Problems.empty());
    EXPECT_EQ(content.Events.size(), 4u);
}

} // namespace
} // namespace lunisol::events
