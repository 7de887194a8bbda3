#include "calendar/CalendarDay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace lunisol {
namespace {

// A fraction of a day never passes silently into a day: it is a moment, a DateSerial.
template <typename T>
concept StepsBy = requires(CalendarDay d, T t) {
    d + t;
    d - t;
    d += t;
};
static_assert(StepsBy<int32_t> && !StepsBy<double>);
static_assert(std::is_constructible_v<CalendarDay, int32_t> &&
              !std::is_constructible_v<CalendarDay, double>);

TEST(CalendarDay, OfAMomentIsItsIntegralPartOrNone) {
    EXPECT_EQ(CalendarDay::Of(45000.99)->Number(), 45000);
    EXPECT_EQ(CalendarDay::Of(-1.25)->Number(), -1); // before day 0 the time runs forward
    EXPECT_FALSE(CalendarDay::Of(std::nan("")));
    EXPECT_FALSE(CalendarDay::Of(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(CalendarDay::Of(kLastDay + 1.0));
    EXPECT_EQ(CalendarDay::Of(kFirstDay)->Date(), (CivilDate{1, 1, 1}));
}

TEST(CalendarDay, DatesWeekdaysAndSteps) {
    const CalendarDay spring = *CalendarDay::OfDate(2024, 2, 10);
    EXPECT_EQ(spring.Date(), (CivilDate{2024, 2, 10}));
    EXPECT_EQ(spring.Weekday(), 7); // a Saturday
    EXPECT_EQ(spring.Start(), 45332.0);
    EXPECT_EQ((spring + 20).Date(), (CivilDate{2024, 3, 1}));
    EXPECT_EQ(*CalendarDay::OfDate(2025, 1, 29) - spring, 354);
    EXPECT_LT(spring, spring + 1);
    EXPECT_FALSE(CalendarDay::OfDate(2023, 2, 29));
}

} // namespace
} // namespace lunisol
