#include "app/SingleInstance.h"

#include "calendar/FileDescriptor.h"
#include "calendar/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

// Plain Unix sockets rather than Qt's local sockets: these need Qt's network library, whose
// loading alone (with its nine dependencies) costs every start a few milliseconds.

namespace {

using lunisol::TFileDescriptor;

const QByteArray kShowRequest = QByteArrayLiteral("show\n");

// A local socket connects and takes a few bytes at once: the limit only keeps a start from
// hanging.
constexpr int kWaitMs = 1000;

// Only show requests come in: a peer that sends more than this without a line end is dropped.
constexpr qsizetype kLongestLine = 64;

std::optional<sockaddr_un> AddressOf(const QString& name) {
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return address;
}

const sockaddr* AsSocketAddress(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

} // namespace

QString TSingleInstance::DefaultServerName() {
    const QString name = QStringLiteral("org.example.Lunisol-") + QString::number(::getuid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    const QString folder = PrivateFolder(QDir::tempPath());
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

QString TSingleInstance::PrivateFolder(const QString& parent) {
    const QString folder =
        QDir(parent).filePath(QStringLiteral("lunisol-") + QString::number(::getuid()));
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        std::fprintf(stderr, "lunisol: %s\n",
                     lunisol::Fill(lunisol::Tr("running without the check for a running Lunisol: "
                                               "cannot make %1: %2"),
                                   {path.toStdString(), std::strerror(error)})
                         .c_str());
        return {};
    }
    // lstat: a symbolic link in its place could lead to a folder that another user controls.
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 07777) != 0700) {
        std::fprintf(stderr, "lunisol: %s\n",
                     lunisol::Fill(lunisol::Tr("running without the check for a running Lunisol: "
                                               "not a folder of this user's alone (mode 0700): %1"),
                                   {path.toStdString()})
                         .c_str());
        return {};
    }
    return folder;
}

TSingleInstance::TSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), FServerName(std::move(serverName)) {}

TSingleInstance::~TSingleInstance() {
    while (!FPeers.empty())
        Drop(FPeers.begin()->first);
    if (FListener >= 0) {
        delete FAccepting; // stop watching before the descriptor is closed
        ::close(FListener);
        // The name is free again for the next start.
        ::unlink(QFile::encodeName(FServerName).constData());
    }
}

bool TSingleInstance::HandToRunning() { return Hand(true); }

bool TSingleInstance::HandToRunningQuietly() { return Hand(false); }

bool TSingleInstance::Hand(bool show) {
    if (FServerName.isEmpty())
        return false; // no private place to meet: run alone
    if (AskRunningToShow(show))
        return true;
    if (Listen())
        return false;
    // The name is taken: by an instance that started at the same moment, or by the socket of
    // one that crashed, on which no one answers.
    if (AskRunningToShow(show))
        return true;
    ::unlink(QFile::encodeName(FServerName).constData());
    Listen(); // failing again, the program runs on alone
    return false;
}

// Binding never replaces a socket file that is there, even a running instance's, so that
// simultaneous starts settle on one. Only the show request can come in, so the socket's own
// permissions need no narrowing: the folder is the user's alone.
bool TSingleInstance::Listen() {
    const std::optional<sockaddr_un> address = AddressOf(FServerName);
    if (!address)
        return false;
    TFileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener.Get() < 0 ||
        ::bind(listener.Get(), AsSocketAddress(*address), sizeof *address) != 0)
        return false;
    if (::listen(listener.Get(), SOMAXCONN) != 0) {
        ::unlink(address->sun_path);
        return false;
    }
    FListener = listener.Release();
    FAccepting = new QSocketNotifier(FListener, QSocketNotifier::Read, this);
    connect(FAccepting, &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void TSingleInstance::Accept() {
    int peer;
    while ((peer = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        auto* reading = new QSocketNotifier(peer, QSocketNotifier::Read, this);
        FPeers.emplace(peer, Peer{reading, {}});
        connect(reading, &QSocketNotifier::activated, this, [this, peer] { Serve(peer); });
    }
    // Out of descriptors, say: the waiting connection would wake the loop again at once, so
    // the listener rests for a second instead of spinning.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
        FAccepting->setEnabled(false);
        QTimer::singleShot(1000, FAccepting,
                           [notifier = FAccepting] { notifier->setEnabled(true); });
    }
}

void TSingleInstance::Serve(int peer) {
    Peer& state = FPeers.at(peer);
    char buffer[256];
    ssize_t count;
    while ((count = ::read(peer, buffer, sizeof buffer)) > 0) {
        state.Pending.append(buffer, count);
        qsizetype end;
        while ((end = state.Pending.indexOf('\n')) >= 0) {
            const QByteArray line = state.Pending.left(end + 1);
            state.Pending.remove(0, end + 1);
            if (line == kShowRequest)
                emit ShowRequested();
        }
        if (state.Pending.size() > kLongestLine)
            break;
    }
    // The end of the peer's message, an error, or more than a request: done with this peer.
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR) ||
        state.Pending.size() > kLongestLine)
        Drop(peer);
}

void TSingleInstance::Drop(int peer) {
    const auto found = FPeers.find(peer);
    if (found == FPeers.end())
        return;
    // Stop watching before the descriptor is closed; the notifier may be the one calling.
    found->second.Reading->setEnabled(false);
    found->second.Reading->deleteLater();
    ::close(peer);
    FPeers.erase(found);
}

// With `show` false, only whether a running instance answers: it drops the silent peer.
bool TSingleInstance::AskRunningToShow(bool show) const {
    const std::optional<sockaddr_un> address = AddressOf(FServerName);
    if (!address)
        return false;
    TFileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0)
        return false;
    // Connecting waits while a listener's queue is full, sending while its buffer is: both
    // within the limit.
    const timeval limit{kWaitMs / 1000, (kWaitMs % 1000) * 1000};
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int result;
    do
        result = ::connect(socket.Get(), AsSocketAddress(*address), sizeof *address);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        return false; // no one listens: a crashed instance's socket, or none at all
    if (!show)
        return true;
    qsizetype sent = 0;
    while (sent < kShowRequest.size()) {
        const ssize_t count = ::send(socket.Get(), kShowRequest.constData() + sent,
                                     kShowRequest.size() - sent, MSG_NOSIGNAL);
        if (count > 0)
            sent += count;
        else if (count < 0 && errno != EINTR)
            return false;
    }
    return true;
}
