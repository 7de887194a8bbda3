#include "events/EventFolder.h"

#include "EventsTestSupport.h"
#include "calendar/AtomicFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lunisol::events {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kNow = 1797206400;

using test::Content;
using test::WriteFile;

Event Birthday(const char* title) {
    Event e;
    e.Title = title;
    e.Date = {true, 1990, 8, 15, false};
    e.Repetition = Repeat::YearlyLunar;
    return e;
}

class EventFolderTest : public ::testing::Test {
protected:
    const test::TempFolder root_{"lunisol-events"};
    const std::string folder_ = (root_ / "lunisol" / "events").string();
};

TEST(EventFolderPaths, FolderAndFileNames) {
    EXPECT_EQ(EventFolderPath({"/home/u", "", ""}), "/home/u/.local/share/lunisol/events");
    EXPECT_EQ(EventFolderPath({"/home/u", "/data", ""}), "/data/lunisol/events");
    EXPECT_EQ(EventFolderPath({"/home/u", "relative", ""}), "/home/u/.local/share/lunisol/events");
    EXPECT_EQ(EventFolderPath({"", "", ""}), "");
    // No path from a UID: separators and dots at the start cannot climb out of the folder.
    EXPECT_EQ(FileNameForUid("abc-123@lunisol"), "abc-123@lunisol.ics");
    EXPECT_EQ(FileNameForUid("../../etc/passwd"), "_.._.._etc_passwd.ics");
    EXPECT_EQ(FileNameForUid(""), "_.ics");
    EXPECT_EQ(FileNameForUid("a/b\nc 生日"), "a_b_c_______.ics");
    EXPECT_EQ(FileNameForUid(std::string(500, 'x')).size(), 124u);
    EXPECT_NE(NewUid(), NewUid());
    for (const char* name : {"a.ics", "0d8f2a.ics"})
        EXPECT_TRUE(IsEventFileName(name)) << name;
    for (const char* name : {".a.ics.Xyz123", ".hidden.ics", "a.ics~", "notes.txt", ".ics"})
        EXPECT_FALSE(IsEventFileName(name)) << name;
}

TEST_F(EventFolderTest, CreateEditDeleteKeepingTheFilesName) {
    EXPECT_TRUE(ReadEventFolder(folder_).Events.empty()); // no folder yet: no events, no problem
    EXPECT_TRUE(ReadEventFolder(folder_).Problems.empty());
    const WriteResult created = CreateEventFile(folder_, Birthday("妈妈生日"), kNow);
    ASSERT_EQ(created.Status, WriteStatus::Written) << created.Why;
    EXPECT_EQ(fs::status(created.Path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    FolderContent content = ReadEventFolder(folder_);
    ASSERT_EQ(content.Events.size(), 1u);
    EXPECT_EQ(content.Events[0].Path, created.Path);
    EXPECT_EQ(fs::path(created.Path).filename().string(), FileNameForUid(content.Events[0].Uid));

    // A file with a name of its own (vdirsyncer's) keeps it through an edit.
    const fs::path synced = fs::path(folder_) / "0f3c9e1d-synced.ics";
    fs::rename(created.Path, synced);
    content = ReadEventFolder(folder_);
    Event edited = content.Events[0].Model;
    edited.Title = "母亲生日";
    const WriteResult saved = SaveEventFile(content.Events[0], edited, kNow);
    ASSERT_EQ(saved.Status, WriteStatus::Written) << saved.Why;
    EXPECT_EQ(saved.Path, synced.string());
    content = ReadEventFolder(folder_);
    ASSERT_EQ(content.Events.size(), 1u);
    EXPECT_EQ(content.Events[0].Model.Title, "母亲生日");
    EXPECT_EQ(content.Events[0].Hash, saved.Hash);

    EXPECT_EQ(DeleteEventFile(content.Events[0]).Status, WriteStatus::Written);
    EXPECT_FALSE(fs::exists(synced));
    EXPECT_EQ(SaveEventFile(content.Events[0], edited, kNow).Status, WriteStatus::Gone);
    EXPECT_EQ(CreateEventFile(folder_, Birthday("  "), kNow).Status, WriteStatus::Invalid);
    EXPECT_TRUE(fs::is_empty(folder_));
}

// A sync replaced the file while the editor was open: the edit is not written over it.
TEST_F(EventFolderTest, AChangedFileIsNotOverwrittenSilently) {
    const WriteResult created = CreateEventFile(folder_, Birthday("妈妈生日"), kNow);
    const EventRecord read = ReadEventFolder(folder_).Events.at(0);
    std::string theirs = Content(created.Path);
    theirs.insert(theirs.find("END:VEVENT"), "X-SYNCED-BY:phone\r\n");
    WriteFile(created.Path, theirs);

    Event mine = read.Model;
    mine.Title = "妈妈七十大寿";
    const WriteResult refused = SaveEventFile(read, mine, kNow);
    EXPECT_EQ(refused.Status, WriteStatus::ChangedOnDisk);
    EXPECT_EQ(Content(created.Path), theirs);
    EXPECT_EQ(DeleteEventFile(read).Status, WriteStatus::ChangedOnDisk);
    EXPECT_TRUE(fs::exists(created.Path));

    // The user chose to keep their edit: it applies to what is on disk, theirs included.
    ASSERT_EQ(SaveEventFile(read, mine, kNow, true).Status, WriteStatus::Written);
    const std::string now = Content(created.Path);
    EXPECT_NE(now.find("X-SYNCED-BY:phone"), std::string::npos);
    EXPECT_NE(now.find("SUMMARY:妈妈七十大寿"), std::string::npos);
}

// Bad files are reported once each, left exactly as they are, and the rest reads.
TEST_F(EventFolderTest, BadFilesAreReportedOnceAndNeverTouched) {
    ASSERT_EQ(CreateEventFile(folder_, Birthday("好的"), kNow).Status, WriteStatus::Written);
    const std::map<std::string, std::string> bad = {
        {"garbage.ics", "not a calendar at all"},
        {"binary.ics", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"todo.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:t\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"},
        {"huge.ics", std::string(kMaxEventFileBytes + 10, 'A')},
    };
    for (const auto& [name, text] : bad)
        WriteFile(fs::path(folder_) / name, text);
    fs::create_directory(fs::path(folder_) / "folder.ics");
    ASSERT_EQ(::mkfifo((fs::path(folder_) / "pipe.ics").c_str(), 0600), 0);
    WriteFile(fs::path(folder_) / ".hidden.ics.tmp", "ignored");
    WriteFile(fs::path(folder_) / "readme.txt", "ignored");
    const auto before = fs::last_write_time(fs::path(folder_) / "garbage.ics");

    TProblemLog log;
    FolderContent content = ReadEventFolder(folder_);
    ASSERT_EQ(content.Events.size(), 1u);
    EXPECT_EQ(content.Events[0].Model.Title, "好的");
    EXPECT_EQ(content.Problems.size(), 6u);
    EXPECT_EQ(log.NewProblems(content.Problems).size(), 6u);
    for (const FileProblem& p : content.Problems) // the reason alone: the path is beside it
        EXPECT_TRUE(!p.Why.empty() && p.Why.find(p.Path) == std::string::npos) << p.Why;

    // Reading again (the folder changed): nothing new to tell, nothing touched.
    ASSERT_EQ(CreateEventFile(folder_, Birthday("另一个"), kNow).Status, WriteStatus::Written);
    content = ReadEventFolder(folder_);
    EXPECT_EQ(content.Events.size(), 2u);
    EXPECT_TRUE(log.NewProblems(content.Problems).empty());
    for (const auto& [name, text] : bad)
        EXPECT_EQ(Content(fs::path(folder_) / name), text) << name;
    EXPECT_EQ(fs::last_write_time(fs::path(folder_) / "garbage.ics"), before);
    // A bad file that changes is told again.
    WriteFile(fs::path(folder_) / "garbage.ics", "still not a calendar");
    EXPECT_EQ(log.NewProblems(ReadEventFolder(folder_).Problems).size(), 1u);
}

// The writer is killed between its temporary file and the rename: the old file stays whole,
// the temporary file is skipped by readers, and the next write goes through.
TEST_F(EventFolderTest, AnInterruptedWriteLeavesAReadableFolder) {
    const WriteResult created = CreateEventFile(folder_, Birthday("妈妈生日"), kNow);
    const std::string old = Content(created.Path);
    const std::string name = fs::path(created.Path).filename().string();
    const std::string replacement = NewEventFileText(Birthday("半途"), "x", kNow);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteFileAtomically(created.Path, replacement, 0600, AtomicCommit::Replace,
                            [] { ::raise(SIGKILL); });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(folder_))
        leftovers += entry.path().filename().string().starts_with("." + name);
    EXPECT_EQ(leftovers, 1); // the temporary file, whole but never renamed
    EXPECT_EQ(Content(created.Path), old);
    const FolderContent content = ReadEventFolder(folder_);
    ASSERT_EQ(content.Events.size(), 1u);
    EXPECT_TRUE(content.Problems.empty());
    EXPECT_EQ(content.Events[0].Model.Title, "妈妈生日");

    Event edited = content.Events[0].Model;
    edited.Title = "完成";
    EXPECT_EQ(SaveEventFile(content.Events[0], edited, kNow).Status, WriteStatus::Written);
    EXPECT_EQ(ReadEventFolder(folder_).Events.at(0).Model.Title, "完成");
}

TEST_F(EventFolderTest, CreateOnlyNeverReplaces) {
    fs::create_directories(folder_);
    WriteFile(fs::path(folder_) / "taken.ics", "theirs");
    const std::string taken = folder_ + "/taken.ics";
    EXPECT_NE(
        WriteFileAtomically(taken, "mine", 0600, AtomicCommit::CreateOnly).find("File exists"),
        std::string::npos);
    EXPECT_EQ(Content(taken), "theirs");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    EXPECT_EQ(WriteFileAtomically(folder_ + "/new.ics", "mine", 0600, AtomicCommit::CreateOnly),
              "");
    EXPECT_EQ(Content(folder_ + "/new.ics"), "mine");
}

} // namespace
} // namespace lunisol::events
