#pragma once

#include <functional>

class QObject;

// Runs `end` on the GUI thread when the process receives SIGTERM or SIGINT, so that the
// program ends the way its own menu ends it.
void EndOnSignals(QObject* context, std::function<void()> end);
