#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");

// A local socket connects and takes a few bytes at once: the limit only keeps a start from
// hanging.
constexpr int kWaitMs = 1000;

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
        std::fprintf(stderr, "lunisol: cannot make %s (%s): running without the check for a "
                             "running Lunisol\n", path.constData(), std::strerror(errno));
        return {};
    }
    // lstat: a symbolic link in its place could lead to a folder that another user controls.
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 07777) != 0700) {
        std::fprintf(stderr, "lunisol: %s is not a folder of this user's alone (mode 0700): "
                             "running without the check for a running Lunisol\n",
                     path.constData());
        return {};
    }
    return folder;
}

TSingleInstance::TSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), FServerName(std::move(serverName)) {}

bool TSingleInstance::HandToRunning() {
    if (FServerName.isEmpty())
        return false; // no private place to meet: run alone
    if (AskRunningToShow())
        return true;
    // No socket options: with them Qt's listen replaces a socket file that is there, even a
    // running instance's; without them a taken name fails, so that simultaneous starts settle
    // on one. Only the show request can come in, so wider access does no harm.
    FServer = new QLocalServer(this);
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = FServer->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { Serve(peer); });
        }
    });
    if (FServer->listen(FServerName))
        return false;
    // The name is taken: by an instance that started at the same moment, or by the socket of
    // one that crashed, on which no one answers.
    if (AskRunningToShow())
        return true;
    QLocalServer::removeServer(FServerName);
    FServer->listen(FServerName); // failing again, the program runs on alone
    return false;
}

bool TSingleInstance::AskRunningToShow() const {
    QLocalSocket socket;
    socket.connectToServer(FServerName);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(kShowRequest);
    const bool sent = socket.waitForBytesWritten(kWaitMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

void TSingleInstance::Serve(QLocalSocket* peer) {
    while (peer->canReadLine()) {
        if (peer->readLine() == kShowRequest)
            emit ShowRequested();
    }
}
