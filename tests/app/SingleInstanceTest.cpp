#include "app/SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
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

} // namespace
} // namespace lunisol::test
