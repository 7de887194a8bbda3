#include "app/SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lunisol::test {
namespace {

// Every test meets on a name in a folder of its own, so no running Lunisol answers.
class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("instance"));
};

// What a crash leaves: the socket file, with no one listening on it.
void LeaveStaleSocket(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(file.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, file.constData(), file.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

TEST_F(SingleInstanceTest, ASecondStartShowsTheRunningWindowAndEnds) {
    TSingleInstance running(name);
    ASSERT_FALSE(running.HandToRunning());
    QSignalSpy shows(&running, &TSingleInstance::ShowRequested);

    TSingleInstance second(name);
    EXPECT_TRUE(second.HandToRunning());
    EXPECT_TRUE(shows.wait(5000));
    EXPECT_EQ(shows.count(), 1);
}

// The login start (--hidden) beside a running program ends without showing its window.
TEST_F(SingleInstanceTest, AQuietSecondStartEndsWithoutAShowRequest) {
    TSingleInstance running(name);
    ASSERT_FALSE(running.HandToRunningQuietly());
    QSignalSpy shows(&running, &TSingleInstance::ShowRequested);

    TSingleInstance second(name);
    EXPECT_TRUE(second.HandToRunningQuietly());
    EXPECT_FALSE(shows.wait(500));
    TSingleInstance third(name);
    EXPECT_TRUE(third.HandToRunning()); // a plain start still shows it
    EXPECT_TRUE(shows.wait(5000));
}

// A client on the socket that sends what it is given, in the pieces it is given.
void SendRaw(const QString& path, const std::vector<QByteArray>& pieces) {
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, file.constData(), file.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (const QByteArray& piece : pieces) {
        // A dropped peer's later pieces fail: that is the point, not a fault of the test.
        ::send(fd, piece.constData(), piece.size(), MSG_NOSIGNAL);
        QTest::qWait(20); // so that the pieces arrive apart
    }
    ::close(fd);
}

// Only whole "show" lines count, however they arrive; anything else is ignored, and a peer
// that floods the socket is dropped without stopping the answers to later starts.
TEST_F(SingleInstanceTest, OnlyWholeShowRequestsAreAnswered) {
    TSingleInstance running(name);
    ASSERT_FALSE(running.HandToRunning());
    QSignalSpy shows(&running, &TSingleInstance::ShowRequested);
    SendRaw(name, {"sh", "ow\nhello\n"});
    SendRaw(name, {"show"});                          // no line end: no request
    SendRaw(name, {QByteArray(4096, 'x'), "show\n"}); // flooding: dropped
    SendRaw(name, {"show\nshow\n"});
    QTest::qWait(100);
    EXPECT_EQ(shows.count(), 3);

    TSingleInstance second(name);
    EXPECT_TRUE(second.HandToRunning());
    EXPECT_TRUE(shows.wait(5000));
    EXPECT_EQ(shows.count(), 4);
}

TEST_F(SingleInstanceTest, TheFirstStartTakesTheNameAndFreesItAtItsEnd) {
    {
        TSingleInstance first(name);
        EXPECT_FALSE(first.HandToRunning());
        EXPECT_TRUE(QFile::exists(name));
    }
    EXPECT_FALSE(QFile::exists(name));
    TSingleInstance next(name);
    EXPECT_FALSE(next.HandToRunning());
}

TEST_F(SingleInstanceTest, TheSocketOfACrashedInstanceIsTakenOver) {
    LeaveStaleSocket(name);
    TSingleInstance start(name);
    ASSERT_FALSE(start.HandToRunning());
    QSignalSpy shows(&start, &TSingleInstance::ShowRequested);

    TSingleInstance second(name);
    EXPECT_TRUE(second.HandToRunning());
    EXPECT_TRUE(shows.wait(5000));
}

TEST_F(SingleInstanceTest, WithoutAUsableNameTheProgramRunsAlone) {
    TSingleInstance start(folder.filePath(QStringLiteral("missing/instance")));
    EXPECT_FALSE(start.HandToRunning());
}

// Without a runtime folder the name lives in a folder of the user's own in the shared
// temporary folder, made on first use.
TEST_F(SingleInstanceTest, ThePrivateFolderIsMadeForTheUserAlone) {
    const QString own = folder.filePath(QStringLiteral("lunisol-") + QString::number(::getuid()));
    EXPECT_EQ(TSingleInstance::PrivateFolder(folder.path()), own);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(TSingleInstance::PrivateFolder(folder.path()), own); // found again

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temporary = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    const QString name = TSingleInstance::DefaultServerName();
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("TMPDIR", temporary);
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    if (temporary.isNull())
        qunsetenv("TMPDIR");
    EXPECT_EQ(name, own + QStringLiteral("/org.example.Lunisol-") + QString::number(::getuid()));
}

// A folder in its place that another user could reach is never used: it could lead a start
// to another user's program, or let another user's socket block the start.
TEST_F(SingleInstanceTest, AFolderThatIsNotTheUsersAloneIsNotUsed) {
    const auto Make = [](const QByteArray& path, mode_t mode) {
        ASSERT_EQ(::mkdir(path.constData(), mode), 0);
        ASSERT_EQ(::chmod(path.constData(), mode), 0); // past the umask
    };
    const struct {
        const char* what;
        std::function<void(const QByteArray& path, const QByteArray& beside)> make;
    } cases[] = {
        {"someone else's folder",
         [&](const QByteArray& path, const QByteArray&) {
             Make(path, 0700);
             ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0) << "the tests run as root";
         }},
        {"open to the group", [&](const QByteArray& path, const QByteArray&) { Make(path, 0750); }},
        {"open to all, sticky",
         [&](const QByteArray& path, const QByteArray&) { Make(path, 01777); }},
        {"with a special bit",
         [&](const QByteArray& path, const QByteArray&) { Make(path, 02700); }},
        {"a symbolic link to a private folder",
         [&](const QByteArray& path, const QByteArray& beside) {
             Make(beside, 0700);
             ASSERT_EQ(::symlink(beside.constData(), path.constData()), 0);
         }},
        {"a dangling symbolic link",
         [&](const QByteArray& path, const QByteArray& beside) {
             ASSERT_EQ(::symlink(beside.constData(), path.constData()), 0);
         }},
        {"a file",
         [&](const QByteArray& path, const QByteArray&) {
             QFile file(QFile::decodeName(path));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir parent;
        const QByteArray path = QFile::encodeName(
            parent.filePath(QStringLiteral("lunisol-") + QString::number(::getuid())));
        const QByteArray beside = QFile::encodeName(parent.filePath(QStringLiteral("elsewhere")));
        c.make(path, beside);
        struct stat before {};
        ASSERT_EQ(::lstat(path.constData(), &before), 0);
        EXPECT_TRUE(TSingleInstance::PrivateFolder(parent.path()).isEmpty());
        struct stat after {};
        ASSERT_EQ(::lstat(path.constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode); // left as it was
        EXPECT_EQ(after.st_uid, before.st_uid);
    }
}

TEST_F(SingleInstanceTest, WithoutANameEachStartRunsAlone) {
    TSingleInstance first{QString()};
    EXPECT_FALSE(first.HandToRunning());
    TSingleInstance second{QString()};
    EXPECT_FALSE(second.HandToRunning());
}

} // namespace
} // namespace lunisol::test
