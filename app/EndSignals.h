#pragma once

#include <functional>

class QObject;

// How long the GUI thread has to end the program after SIGTERM or SIGINT before the process
// ends without it.
inline constexpr unsigned kEndGraceSeconds = 5;

// Runs `end` on the GUI thread when the process receives SIGTERM or SIGINT, so that the
// program ends the way its own menu ends it; where the GUI thread does not get to it within
// kEndGraceSeconds, or a second signal comes, the process ends by the signal all the same.
void EndOnSignals(QObject* context, std::function<void()> end);
