#pragma once

#include "calendar/LunarSteps.h"

#include <string>

namespace lunisol {

// The hint's line after a lunar step that could not reach the day it asked for:
// "农历2026年没有闰六月初七，取六月初七". Empty when the step reached it.
std::string LunarStepNote(const LunarStep& step);

} // namespace lunisol
