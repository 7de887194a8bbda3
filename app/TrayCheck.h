#pragma once

#include <functional>

// Whether the desktop has a notification area now. Without one a hidden window could never
// come back, so closing the window then ends the program. Tests replace the check.
bool TrayAvailable();
void SetTrayCheck(std::function<bool()> check); // empty restores the platform's answer
