#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>

class QSocketNotifier;

// One running program per user: a later start asks the running one to show its window and
// ends, rather than opening a second window with a second tray icon. The two meet on a local
// socket whose name is the user's own.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    // "org.example.Lunisol-<uid>", in the user's runtime folder when there is one (which no
    // other user can write to), otherwise in the private folder "lunisol-<uid>" of the
    // temporary folder. Empty when there is no such private folder: then the program runs
    // alone, since another user could take or answer a name in the shared folder.
    static QString DefaultServerName();

    // "<parent>/lunisol-<uid>", made with mode 0700 when missing; empty unless it is then a
    // real folder (no symbolic link) of this user with exactly mode 0700.
    static QString PrivateFolder(const QString& parent);

    explicit TSingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when a running instance took the request to show its window: this start should
    // end. Otherwise this instance answers later starts with ShowRequested, or, when it can
    // take no name (or has none), runs on alone.
    bool HandToRunning();
    // The same for a start that shows nothing (lunisol --hidden): a running instance makes
    // this start end without asking it to show its window.
    bool HandToRunningQuietly();

signals:
    void ShowRequested();

private:
    bool AskRunningToShow(bool show = true) const;
    bool Hand(bool show);
    bool Listen();
    void Accept();
    void Serve(int peer);
    void Drop(int peer);

    QString FServerName;
    int FListener = -1;
    QSocketNotifier* FAccepting = nullptr;
    struct Peer {
        QSocketNotifier* Reading;
        QByteArray Pending; // what came in after the last whole line
    };
    std::map<int, Peer> FPeers;
};
