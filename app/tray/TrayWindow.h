#pragma once

#include <QObject>

#include <functional>

class QAction;
class QWidget;
class TTrayIcon;

// What the tray icon does to its window: a click shows the window, or hides it when it was
// shown and active and a notification area is there to bring it back; a double click always
// shows it; a host that comes or goes switches the menu's 隐藏 and shows a hidden window that
// nothing could bring back any more.
class TTrayWindow : public QObject {
    Q_OBJECT

public:
    // The window's own ways to show and hide (its menu's 显示 and 隐藏), and whether it is
    // ending, when nothing shows it again.
    struct TWindowActions {
        std::function<void()> Show;
        std::function<void()> Hide;
        std::function<bool()> Ending;
    };
    // A child of the icon, as long-lived.
    TTrayWindow(TTrayIcon* icon, QWidget* window, QAction* hideItem, TWindowActions actions);

    // Started hidden: the window shows after a while unless a notification area took the icon.
    void ShowLaterIfTrayMissing();

private:
    void Click(bool wasShownAndActive);
    void ShowAndActivate();
    void ShowIfTrayMissing();

    QWidget* FWindow;
    TWindowActions FActions;
};
