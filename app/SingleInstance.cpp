#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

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
    return name; // QLocalServer puts a bare name in the temporary folder
}

TSingleInstance::TSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), FServerName(std::move(serverName)) {}

bool TSingleInstance::HandToRunning() {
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
