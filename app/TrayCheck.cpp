#include "app/TrayCheck.h"

#include <QSystemTrayIcon>

namespace {

std::function<bool()>& Check() {
    static std::function<bool()> check;
    return check;
}

} // namespace

bool TrayAvailable() { return Check() ? Check()() : QSystemTrayIcon::isSystemTrayAvailable(); }

void SetTrayCheck(std::function<bool()> check) { Check() = std::move(check); }
