// What is at the path written is kept as it is but for its content: links, permission bits,
// owners; what is no regular file is refused; what killed writes left is removed, and
// nothing else.
#include "calendar/AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lunisol {
namespace {

namespace fs = std::filesystem;

using test::Content;

void Put(const fs::path& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "elsewhere");
        umask = ::umask(022);
    }
    void TearDown() override { ::umask(umask); }
    // Writes `path` from a child killed between its flushed temporary file and the rename;
    // gives the child's process id, no longer running.
    pid_t KilledWrite(const fs::path& path) {
        const pid_t child = ::fork();
        if (child == 0) {
            WriteFileAtomically(path, "half", 0600, AtomicCommit::Replace,
                                [] { ::raise(SIGKILL); });
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        return child;
    }

    const test::TempFolder temp{"lunisol-atomic"};
    const fs::path folder = temp.Path();
    mode_t umask = 0;
};

TEST_F(AtomicFileTest, WritesThroughLinksAndKeepsTheModeOfWhatIsThere) {
    const fs::path target = folder / "elsewhere" / "lunisol.ics";
    Put(target, "old", 0640);
    fs::create_symlink("elsewhere/lunisol.ics", folder / "link.ics");
    fs::create_symlink("link.ics", folder / "link-to-link.ics");
    Put(folder / "private.ics", "old", 0600);
    Put(folder / "shared.ics", "old", 0664);

    const struct {
        fs::path written;
        fs::path changed; // the regular file that takes the content
        mode_t mode;
    } cases[] = {
        {folder / "link.ics", target, 0640},
        {folder / "link-to-link.ics", target, 0640},
        {folder / "private.ics", folder / "private.ics", 0600},
        {folder / "shared.ics", folder / "shared.ics", 0664},
        {folder / "new.ics", folder / "new.ics", 0600}, // whatever the umask
    };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteFileAtomically(c.written, "new " + c.written.string()), "") << c.written;
        EXPECT_EQ(Content(c.changed), "new " + c.written.string());
        EXPECT_EQ(ModeOf(c.changed), c.mode) << c.written;
    }
    // The links are links still, to the same place, and no temporary file is left anywhere.
    EXPECT_EQ(fs::read_symlink(folder / "link.ics"), "elsewhere/lunisol.ics");
    EXPECT_EQ(fs::read_symlink(folder / "link-to-link.ics"), "link.ics");
    EXPECT_EQ(Names(folder), (std::set<std::string>{"elsewhere", "link.ics", "link-to-link.ics",
                                                    "private.ics", "shared.ics", "new.ics"}));
    EXPECT_EQ(Names(folder / "elsewhere"), std::set<std::string>{"lunisol.ics"});
    // A new file that is not to be private says so.
    ASSERT_EQ(WriteFileAtomically(folder / "public.csv", "x", 0644), "");
    EXPECT_EQ(ModeOf(folder / "public.csv"), 0644);
}

TEST_F(AtomicFileTest, KeepsTheOwnerWhereItMay) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const fs::path theirs = folder / "theirs.ics";
    Put(theirs, "old", 0640);
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(WriteFileAtomically(theirs, "new"), "");
    struct stat info {};
    ASSERT_EQ(::stat(theirs.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Content(theirs), "new");
}

// A device, a FIFO (which would make a writer wait), a folder, a socket, a link to nothing and
// a loop are refused with what they are, and stay as they were.
TEST_F(AtomicFileTest, RefusesWhatIsNoRegularFile) {
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directories(folder / "folder.ics");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink("missing.ics", folder / "dangling.ics");
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    // A device of the test's own where it may make one: a write that went wrong must not
    // replace the system's.
    std::string device = "/dev/null";
    if (::mknod((folder / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
        device = (folder / "null").string();
    fs::create_symlink(device, folder / "null-link");

    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {device, "a device, not a regular file"},
        {(folder / "null-link").string(), "a device, not a regular file"},
        {(folder / "fifo").string(), "a named pipe (FIFO), not a regular file"},
        {(folder / "folder.ics").string(), "a folder, not a regular file"},
        {socketPath, "a socket, not a regular file"},
        {(folder / "dangling.ics").string(), "a symbolic link to a file that does not exist"},
        {(folder / "loop-a").string(), "a loop of symbolic links"},
    };
    const std::set<std::string> before = Names(folder);
    for (const auto& c : cases)
        EXPECT_EQ(WriteFileAtomically(c.path, "x"), "cannot write " + c.path + ": " + c.why);
    ::close(listener);
    EXPECT_EQ(Names(folder), before);
    EXPECT_FALSE(fs::exists(folder / "missing.ics"));
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_TRUE(fs::is_character_file(device));
}

// A write killed before its rename leaves its temporary file; the next write of that file, or
// a sweep of the folder, removes it, and nothing that only looks like one.
TEST_F(AtomicFileTest, WhatKilledWritesLeftIsRemovedAndNothingElse) {
    const fs::path file = folder / "reminders-shown";
    Put(file, "old", 0600);
    const pid_t dead = KilledWrite(file);
    const std::string left = "." + file.filename().string() + "." + std::to_string(dead) + ".";
    std::set<std::string> names = Names(folder);
    ASSERT_EQ(names.size(), 3u); // elsewhere, the file and what the write left
    const std::string leftover = *std::find_if(
        names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(left); });
    EXPECT_EQ(Content(folder / leftover), "half");
    EXPECT_EQ(Content(file), "old");

    // The next write of the file removes it.
    ASSERT_EQ(WriteFileAtomically(file, "new"), "");
    EXPECT_EQ(Names(folder), (std::set<std::string>{"elsewhere", "reminders-shown"}));

    // Another killed write, beside names that are not those of one of ours left by a write that
    // ended: a running process's (the test's parent, init), no leading dot, five letters, no
    // process id, an id of 0, a link and a folder of that form, another user's file.
    KilledWrite(folder / "a.ics");
    const std::string gone = std::to_string(dead);
    const std::set<std::string> kept{
        ".a.ics." + std::to_string(::getppid()) + ".Ab3dEf",
        ".a.ics.1.Ab3dEf",
        "a.ics." + gone + ".Ab3dEf",
        ".a.ics." + gone + ".Ab3dE",
        ".a.ics.Ab3dEf",
        ".a.ics.0.Ab3dEf",
        "." + gone + ".Ab3dEf",
        ".a.ics." + gone + ".Ab-dEf",
    };
    for (const std::string& name : kept)
        Put(folder / name, "not ours to remove");
    fs::create_symlink("a.ics", folder / (".a.ics." + gone + ".Link00"));
    fs::create_directories(folder / (".a.ics." + gone + ".Folder"));
    const bool root = ::geteuid() == 0;
    if (root) {
        Put(folder / (".b.ics." + gone + ".Theirs"), "another user's");
        ASSERT_EQ(::chown((folder / (".b.ics." + gone + ".Theirs")).c_str(), 65534, 65534), 0);
    }
    // An old one whose process id is taken by a running process now.
    const fs::path old = folder / ".a.ics.1.Old000";
    Put(old, "two days old");
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(48));

    const std::set<std::string> before = Names(folder);
    std::vector<std::string> removed = RemoveStaleTemporaryFiles(folder.string());
    ASSERT_EQ(removed.size(), 2u);
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed[0], ".a.ics.1.Old000");
    EXPECT_TRUE(removed[1].starts_with(".a.ics.")) << removed[1];
    std::set<std::string> after = before;
    for (const std::string& name : removed)
        after.erase(name);
    EXPECT_EQ(Names(folder), after);
    for (const std::string& name : kept)
        EXPECT_EQ(Content(folder / name), "not ours to remove") << name;
    EXPECT_TRUE(fs::is_symlink(folder / (".a.ics." + gone + ".Link00")));
    EXPECT_FALSE(fs::exists(folder / "a.ics")); // the write never got there
    EXPECT_EQ(fs::exists(folder / (".b.ics." + gone + ".Theirs")), root);
}

} // namespace
} // namespace lunisol
