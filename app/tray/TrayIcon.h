#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QMenu;
class QSystemTrayIcon;
class QWidget;
class TTray;

// The window's icon in the notification area with the menu and the tray picture: Qt's icon
// for XEmbed trays, and what shows it or our StatusNotifierItem instead. Making it already asks
// the session bus for a StatusNotifierItem watcher. Clicks come as what the user meant: a
// double click, or a single click once the double-click interval has passed alone (XEmbed
// sends a double click as Trigger, then DoubleClick); a StatusNotifierItem's Activate at once.
class TTrayIcon : public QObject {
    Q_OBJECT

public:
    TTrayIcon(QWidget* window, QMenu* menu);

    QSystemTrayIcon* Icon() const { return FIcon; }
    TTray* Tray() const { return FTray; }
    void SetToolTip(const QString& text);
    // A reminder the desktop's notification server did not take: the tray's own message
    // where it can show one, else a line on standard error.
    void ShowMessage(const QString& summary, const QString& body);

signals:
    void Clicked(bool wasShownAndActive); // the window was shown and active at the click
    void DoubleClicked();
    void AvailabilityChanged(); // a host came or went

private:
    void Activated(int reason);

    QWidget* FWindow;
    QSystemTrayIcon* FIcon;
    TTray* FTray;
    QTimer FClick;            // waits out the double-click interval after a Trigger
    bool FClickHides = false; // the window was shown and active at that Trigger
};
