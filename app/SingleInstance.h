#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One running program per user: a later start asks the running one to show its window and
// ends, rather than opening a second window with a second tray icon. The two meet on a local
// socket whose name is the user's own.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    // "org.example.Lunisol-<uid>", in the user's runtime folder when there is one (which no
    // other user can write to), otherwise in Qt's temporary folder.
    static QString DefaultServerName();

    explicit TSingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);

    // True when a running instance took the request to show its window: this start should
    // end. Otherwise this instance answers later starts with ShowRequested, or, when it can
    // take no name, runs on alone.
    bool HandToRunning();

signals:
    void ShowRequested();

private:
    bool AskRunningToShow() const;
    void Serve(QLocalSocket* peer);

    QString FServerName;
    QLocalServer* FServer = nullptr;
};
