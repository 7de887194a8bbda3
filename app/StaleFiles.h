#pragma once

#include <QString>

// Clears the folders the program writes in (the events, the settings, the state, the user's
// data) of what writes killed before their rename left there; nothing else is touched.
void ClearStaleTemporaryFiles(const QString& settingsPath);
