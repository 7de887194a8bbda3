#include "texts/StepTexts.h"

#include <gtest/gtest.h>

namespace lunisol {
namespace {

TEST(StepTexts, TheHintNamesTheDayAskedForAndTheDayTaken) {
    EXPECT_EQ(LunarStepNote({{}, {2026, 6, 7, true}, {2026, 6, 7, false}}),
              "农历2026年没有闰六月初七，取六月初七");
    EXPECT_EQ(LunarStepNote({{}, {2024, 1, 30, false}, {2024, 1, 29, false}}),
              "农历2024年没有正月三十，取正月廿九");
    EXPECT_EQ(LunarStepNote({{}, {2025, 12, 30, false}, {2025, 12, 30, false}}), "");
}

} // namespace
} // namespace lunisol
