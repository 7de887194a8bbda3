#pragma once

#include "calendar/CalendarDay.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// Sends a reminder to the desktop's notification server (org.freedesktop.Notifications on the
// session bus) with a default action that asks for the window on the reminder's day. Where no
// server answers, the fallback given shows it instead (the tray's message, else standard error).
class TDesktopNotifier : public QObject {
    Q_OBJECT

public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    using Fallback = std::function<void(const QString& summary, const QString& body)>;
    TDesktopNotifier(QDBusConnection bus, Fallback fallback, QObject* parent = nullptr);

    void Notify(const QString& summary, const QString& body, lunisol::CalendarDay day);

signals:
    void DayAsked(lunisol::CalendarDay day); // the notification's default action was taken

private slots:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection FBus;
    Fallback FFallback;
    QHash<uint, lunisol::CalendarDay> FDays; // the day of each notification still open
};
