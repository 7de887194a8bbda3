#pragma once

#include <functional>

class QWidget;

// Runs `then` just after the window's first frame, for what that frame does not show: the
// first expose posts it behind the frame's painting. A window that is never exposed (started on
// another workspace, say) still gets it, at the latest a second after it was first shown; so
// `then` may come twice and must see to it that it acts once.
void AfterFirstFrame(QWidget* window, std::function<void()> then);
