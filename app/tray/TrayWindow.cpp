#include "app/tray/TrayWindow.h"

#include "app/Guarded.h"
#include "app/tray/TrayCheck.h"
#include "app/tray/TrayIcon.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

TTrayWindow::TTrayWindow(TTrayIcon* icon, QWidget* window, QAction* hideItem,
                         TWindowActions actions)
    : QObject(icon), FWindow(window), FActions(std::move(actions)) {
    // A host that comes or goes changes at once whether the window can hide.
    connect(icon, &TTrayIcon::AvailabilityChanged, this, [this, hideItem] {
        hideItem->setEnabled(TrayAvailable());
        ShowIfTrayMissing();
    });
    connect(icon, &TTrayIcon::Clicked, this,
            Guarded([this](bool wasShownAndActive) { Click(wasShownAndActive); }));
    // A double click always shows the window.
    connect(icon, &TTrayIcon::DoubleClicked, this, Guarded([this] { ShowAndActivate(); }));
}

void TTrayWindow::ShowLaterIfTrayMissing() {
    // The tray hosts answer within moments; without one the window must show.
    QTimer::singleShot(3000, this, [this] { ShowIfTrayMissing(); });
}

void TTrayWindow::Click(bool wasShownAndActive) {
    if (wasShownAndActive && TrayAvailable()) {
        FActions.Hide();
        return;
    }
    ShowAndActivate();
}

void TTrayWindow::ShowAndActivate() {
    FActions.Show();
    FWindow->activateWindow();
}

// A hidden window with no notification area to bring it back would be out of reach.
void TTrayWindow::ShowIfTrayMissing() {
    if (!FWindow->isVisible() && !FActions.Ending() && !TrayAvailable())
        FActions.Show();
}
