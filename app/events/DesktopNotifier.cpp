#include "app/events/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

} // namespace

TDesktopNotifier::TDesktopNotifier(QDBusConnection bus, Fallback fallback, QObject* parent)
    : QObject(parent), FBus(std::move(bus)), FFallback(std::move(fallback)) {
    FBus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(ActionInvoked(uint, QString)));
    FBus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(NotificationClosed(uint, uint)));
}

void TDesktopNotifier::Notify(const QString& summary, const QString& body,
                              lunisol::CalendarDay day) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), QStringLiteral("org.example.Lunisol")},
        {QStringLiteral("category"), QStringLiteral("x-lunisol.reminder")}};
    call << QStringLiteral("Lunisol") << uint(0) << QStringLiteral("org.example.Lunisol") << summary
         << body << QStringList{kDefaultAction, QStringLiteral("显示")} << hints << int(-1);
    // Asynchronous: a server that is slow to start must not hold the window back.
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, summary, body, day] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            if (FFallback)
                FFallback(summary, body);
            return;
        }
        FDays.insert(reply.value(), day);
    });
}

void TDesktopNotifier::ActionInvoked(uint id, const QString& action) {
    const auto found = FDays.constFind(id);
    if (found == FDays.constEnd())
        return; // another program's notification
    if (action == kDefaultAction)
        emit DayAsked(*found);
}

void TDesktopNotifier::NotificationClosed(uint id, uint) { FDays.remove(id); }
