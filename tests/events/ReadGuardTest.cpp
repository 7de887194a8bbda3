// A file that ends the program while it is read is skipped at every later start, left as it
// is and named, until it changes or the user asks to read it again; the rest of the folder
// reads as always.
#include "events/EventFolder.h"

#include "EventsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lunisol::events {
namespace {

namespace fs = std::filesystem;

using test::Content;
using test::WriteFile;

std::string EventText(const char* uid, const char* date) {
    return std::string(
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\nUID:") +
           uid + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:" + uid +
           "\r\nDTSTART;VALUE=DATE:" + date +
           "\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// A reader that dies on one file, as a fault in it would.
EventFileContent AbortsOnBad(std::string_view content, const std::string& path, ZoneBudget* zones) {
    if (path.ends_with("/bad.ics"))
        std::abort();
    return ParseEventFile(content, path, zones);
}

class ReadGuardTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(FRoot / "events");
        WriteFile(Events() / "a.ics", EventText("a", "20260301"));
        WriteFile(Events() / "bad.ics", EventText("bad", "20260401"));
        WriteFile(Events() / "c.ics", EventText("c", "20260501"));
    }
    fs::path Events() const { return FRoot / "events"; }
    std::string State() const { return (FRoot / "state").string(); }

    // The first start: the reader dies on bad.ics.
    void DieOnBad() {
        EXPECT_DEATH(
            {
                TReadGuard guard(State());
                ReadEventFolder(Events().string(), &guard, AbortsOnBad);
            },
            "");
    }

    static std::vector<std::string> Uids(const FolderContent& content) {
        std::vector<std::string> uids;
        for (const EventRecord& e : content.Events)
            uids.push_back(e.Uid);
        return uids;
    }

    const test::TempFolder FTemp{"lunisol-guard"};
    const fs::path FRoot = FTemp.Path();
};

TEST_F(ReadGuardTest, TheFileAReaderDiedOnIsSkippedLeftAsItIsAndNamed) {
    const std::string before = Content(Events() / "bad.ics");
    DieOnBad();
    for (int start = 0; start < 2; ++start) { // and at every start after
        TReadGuard guard(State());
        const FolderContent content = ReadEventFolder(Events().string(), &guard, AbortsOnBad);
        EXPECT_EQ(Uids(content), (std::vector<std::string>{"a", "c"}));
        ASSERT_EQ(content.Problems.size(), 1u);
        EXPECT_TRUE(content.Problems[0].Skipped);
        EXPECT_EQ(content.Problems[0].Path, (Events() / "bad.ics").string());
    }
    EXPECT_EQ(Content(Events() / "bad.ics"), before);
    // No journal is left behind by a reading that went well.
    for (const auto& entry : fs::directory_iterator(State()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("reading-")) << entry.path();
}

TEST_F(ReadGuardTest, AChangedFileOrTheUsersWordReadsItAgain) {
    DieOnBad();
    {
        TReadGuard guard(State());
        guard.TryAgain((Events() / "bad.ics").string());
        EXPECT_EQ(Uids(ReadEventFolder(Events().string(), &guard)).size(), 3u);
    }
    // The word is kept: the next start reads it too.
    TReadGuard again(State());
    EXPECT_TRUE(ReadEventFolder(Events().string(), &again).Problems.empty());

    DieOnBad();
    WriteFile(Events() / "bad.ics", EventText("bad", "20260402")); // fixed by the user, or a sync
    TReadGuard changed(State());
    const FolderContent content = ReadEventFolder(Events().string(), &changed);
    EXPECT_TRUE(content.Problems.empty());
    EXPECT_EQ(Uids(content).size(), 3u);
}

// A journal of a process that still runs is its reading now, not a crash.
TEST_F(ReadGuardTest, ARunningReadersNoteIsLeftAlone) {
    TReadGuard reading(State());
    reading.Reading((Events() / "a.ics").string(), 1);
    TReadGuard other(State());
    EXPECT_TRUE(other.Skipped().empty());
    reading.Done();
}

} // namespace
} // namespace lunisol::events
