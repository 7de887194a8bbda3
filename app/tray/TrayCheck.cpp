#include "app/tray/TrayCheck.h"

#include <QSystemTrayIcon>

namespace {

std::function<bool()>& Check() {
    static std::function<bool()> check;
    return check;
}

int& ItemsShown() {
    static int shown = 0;
    return shown;
}

int& QtIconsOnBus() {
    static int onBus = 0;
    return onBus;
}

} // namespace

bool TrayAvailable() {
    if (Check())
        return Check()();
    return ItemsShown() > 0 || (QtIconsOnBus() == 0 && QSystemTrayIcon::isSystemTrayAvailable());
}

void SetTrayCheck(std::function<bool()> check) { Check() = std::move(check); }

void NoteStatusNotifierItem(bool shown) { ItemsShown() += shown ? 1 : -1; }

void NoteQtTrayIconOnBus(bool onBus) { QtIconsOnBus() += onBus ? 1 : -1; }
