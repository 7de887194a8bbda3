#pragma once

#include <functional>

// Whether the desktop has a notification area now: a StatusNotifierItem host showing our
// item, or a tray that takes Qt's icon. Without one a hidden window could never come back,
// so closing the window then ends the program. Tests replace the check.
bool TrayAvailable();
void SetTrayCheck(std::function<bool()> check); // empty restores the platform's answer

// What the tray knows beyond Qt's answer: that a host starts or stops showing one of its
// items, and that Qt's icon went to a StatusNotifierItem watcher at the start (then an
// XEmbed tray that Qt finds cannot show it).
void NoteStatusNotifierItem(bool shown);
void NoteQtTrayIconOnBus(bool onBus);
