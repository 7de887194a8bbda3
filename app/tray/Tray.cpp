#include "app/tray/Tray.h"

#include "app/tray/DBusMenu.h"
#include "app/tray/StatusNotifierItem.h"
#include "app/tray/TrayCheck.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

// Each item of the process gets a name of its own (the tests make many).
int NextItemNumber() {
    static int number = 0;
    return ++number;
}

} // namespace

TTray::TTray(QSystemTrayIcon* icon, QMenu* menu, QDBusConnection bus, QObject* parent)
    : QObject(parent), FIcon(icon), FMenu(menu), FBus(std::move(bus)) {
    // Qt's own item is called "...-<pid>-<number>": ours has a name of its own.
    FServiceName = QStringLiteral("org.kde.StatusNotifierItem-%1-lunisol%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(NextItemNumber());
    if (FBus.isConnected()) {
        Export();
        auto* watcher =
            new QDBusServiceWatcher(kWatcher, FBus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& owner) {
                    WatcherChanged(!owner.isEmpty());
                });
        // From whoever watches: a watcher that replaces another keeps the same path.
        for (const char* name : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
            FBus.connect(QString(), kWatcherPath, kWatcherInterface, QLatin1String(name), this,
                         SLOT(HostsChanged()));
        const QDBusConnectionInterface* daemon = FBus.interface();
        if (daemon && daemon->isServiceRegistered(kWatcher)) {
            // Qt asked the session bus the same question a moment ago, making the icon.
            FQtIconOnBus = FBus.name() == QDBusConnection::sessionBus().name();
            if (FQtIconOnBus)
                NoteQtTrayIconOnBus(true);
            WatcherChanged(true);
        }
    }
    Update();
}

TTray::~TTray() {
    if (FExported)
        Withdraw();
    if (FItemShown)
        NoteStatusNotifierItem(false);
    if (FQtIconOnBus)
        NoteQtTrayIconOnBus(false);
}

void TTray::Export() {
    FItemObject = new QObject(this);
    FItem = new TStatusNotifierItem(FItemObject, FIcon->icon(), QDBusObjectPath(kMenuPath));
    FItem->OnActivate = [this] { emit Activated(); };
    FItem->OnContextMenu = [this](QPoint at) { FMenu->popup(at); };
    FMenuObject = new QObject(this);
    new TDBusMenu(FMenuObject, FMenu);
    FExported = FBus.registerObject(kItemPath, FItemObject, QDBusConnection::ExportAdaptors) &&
                FBus.registerObject(kMenuPath, FMenuObject, QDBusConnection::ExportAdaptors);
    if (FExported && !FBus.registerService(FServiceName))
        FServiceName = FBus.baseService(); // watchers take the connection's own name as well
}

void TTray::Withdraw() {
    FBus.unregisterObject(kItemPath);
    FBus.unregisterObject(kMenuPath);
    if (FServiceName != FBus.baseService())
        FBus.unregisterService(FServiceName);
    FExported = false;
}

void TTray::WatcherChanged(bool there) {
    FWatcherThere = there;
    ++FGeneration;
    FRegistration = TRegistration::None;
    FHost = THost::Unknown;
    if (there && FExported && !FEnded)
        Register();
    Update();
}

void TTray::Register() {
    FRegistration = TRegistration::Pending;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, kWatcherInterface, QStringLiteral("RegisterStatusNotifierItem"));
    call << FServiceName;
    // Never wait for the bus: the window stays responsive whatever the watcher does.
    auto* reply = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this,
            [this, generation = FGeneration](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (generation != FGeneration)
                    return;
                FRegistration = finished->isError() ? TRegistration::Failed : TRegistration::Done;
                if (FRegistration == TRegistration::Done)
                    ReadHost();
                Update();
            });
}

void TTray::ReadHost() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* reply = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(
        reply, &QDBusPendingCallWatcher::finished, this,
        [this, generation = FGeneration](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            if (generation != FGeneration || FRegistration != TRegistration::Done)
                return;
            const QDBusMessage answer = finished->reply();
            // A watcher that cannot tell is taken to have its host: they come together.
            bool present = true;
            if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty())
                present =
                    qvariant_cast<QDBusVariant>(answer.arguments().constFirst()).variant().toBool();
            FHost = present ? THost::Present : THost::Absent;
            Update();
        });
}

void TTray::HostsChanged() {
    if (FRegistration == TRegistration::Done)
        ReadHost();
}

void TTray::Update() {
    const bool offered =
        !FEnded && FWatcherThere && FHost != THost::Absent &&
        (FRegistration == TRegistration::Pending || FRegistration == TRegistration::Done);
    // The item stands in for the icon from the moment it is offered to a watcher that may
    // show it: the two never show together. Qt's icon on the bus would only be a second item.
    FIcon->setVisible(!FEnded && !offered && !FQtIconOnBus);
    const bool shown = offered && FRegistration == TRegistration::Done && FHost == THost::Present;
    if (shown != FItemShown) {
        FItemShown = shown;
        NoteStatusNotifierItem(shown);
        emit AvailabilityChanged();
    }
}

void TTray::SetToolTip(const QString& text) {
    FIcon->setToolTip(text);
    if (FItem)
        FItem->SetToolTip(text);
}

void TTray::End() {
    // The icon counts as a window of the application: it goes first, every time.
    FIcon->hide();
    if (FEnded)
        return;
    FEnded = true;
    if (FExported)
        Withdraw();
    Update();
}
