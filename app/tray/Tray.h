#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;
class TDBusMenu;
class TStatusNotifierItem;

// The program's one icon in the notification area, in the form the desktop takes. Where a
// StatusNotifierItem watcher is on the session bus (KDE Plasma, GNOME with AppIndicator, the
// panels of Wayland desktops), the icon is our own item on the bus, registered whenever the
// watcher appears, at start or later; otherwise it is the QSystemTrayIcon, which XEmbed trays
// take. Qt's own choice is made once per process, so a panel that starts after the program
// would otherwise never get the icon. Never both at once.
//
// When the watcher is there at the start, Qt makes its icon a StatusNotifierItem of its
// own; that one is never shown (ours stands in for it), and it cannot go to an XEmbed tray
// later: without our item the program then has no icon, and closing the window ends it.
class TTray : public QObject {
    Q_OBJECT

public:
    static inline const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString kItemPath = QStringLiteral("/StatusNotifierItem");
    static inline const QString kMenuPath = QStringLiteral("/MenuBar");

    TTray(QSystemTrayIcon* icon, QMenu* menu, QDBusConnection bus = QDBusConnection::sessionBus(),
          QObject* parent = nullptr);
    ~TTray() override;

    // True while a host shows our item: the watcher took it and has a host.
    bool ItemShown() const { return FItemShown; }
    // The bus name that the item is registered under.
    QString ServiceName() const { return FServiceName; }
    void SetToolTip(const QString& text);
    // Takes the icon away in either form, before the program ends.
    void End();

signals:
    void Activated();           // the host's click on the item: show the window
    void AvailabilityChanged(); // ItemShown() changed

private slots:
    void HostsChanged();

private:
    enum class TRegistration { None, Pending, Done, Failed };
    enum class THost { Unknown, Present, Absent };

    void Export();
    void Withdraw();
    void WatcherChanged(bool there);
    void Register();
    void ReadHost();
    void Update();

    QSystemTrayIcon* FIcon;
    QMenu* FMenu;
    QDBusConnection FBus;
    QObject* FItemObject = nullptr;
    QObject* FMenuObject = nullptr;
    TStatusNotifierItem* FItem = nullptr;
    QString FServiceName;
    bool FExported = false;
    bool FWatcherThere = false;
    TRegistration FRegistration = TRegistration::None;
    THost FHost = THost::Unknown;
    int FGeneration = 0; // replies from an earlier watcher are ignored
    bool FItemShown = false;
    bool FEnded = false;
    bool FQtIconOnBus = false; // Qt's icon went to the watcher too, not to an XEmbed tray
};
