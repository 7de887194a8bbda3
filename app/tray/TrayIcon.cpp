#include "app/tray/TrayIcon.h"

#include "app/tray/Tray.h"
#include "app/tray/TrayCheck.h"
#include "app/widgets/Glyphs.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

#include <cstdio>

TTrayIcon::TTrayIcon(QWidget* window, QMenu* menu)
    : QObject(window), FWindow(window),
      FIcon(new QSystemTrayIcon(PictureIcon(TPicture::Tray), window)) {
    FIcon->setObjectName(QStringLiteral("RxTrayIcon1"));
    FIcon->setContextMenu(menu);
    connect(FIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    FTray = new TTray(FIcon, menu, QDBusConnection::sessionBus(), window);
    FTray->setObjectName(QStringLiteral("Tray1"));
    connect(FTray, &TTray::AvailabilityChanged, this, &TTrayIcon::AvailabilityChanged);
    connect(FTray, &TTray::Activated, this,
            [this] { emit Clicked(FWindow->isVisible() && FWindow->isActiveWindow()); });
    FClick.setSingleShot(true);
    connect(&FClick, &QTimer::timeout, this, [this] { emit Clicked(FClickHides); });
}

void TTrayIcon::SetToolTip(const QString& text) { FTray->SetToolTip(text); }

void TTrayIcon::Activated(int reason) {
    if (reason == QSystemTrayIcon::DoubleClick) {
        FClick.stop();
        emit DoubleClicked();
    } else if (reason == QSystemTrayIcon::Trigger) {
        FClickHides = FWindow->isVisible() && FWindow->isActiveWindow();
        FClick.start(QApplication::doubleClickInterval());
    }
}

void TTrayIcon::ShowMessage(const QString& summary, const QString& body) {
    if (TrayAvailable() && QSystemTrayIcon::supportsMessages()) {
        FIcon->showMessage(summary, body, PictureIcon(TPicture::Tray));
        return;
    }
    std::fprintf(stderr, "lunisol: %s: %s\n", summary.toUtf8().constData(),
                 body.toUtf8().constData());
}
