// Every lunar month of the lunar-year table against the new moons that ERFA gives.
#include "calendar/DoubtfulDays.h"
#include "calendar/LunarYears.h"
#include "tools/sky/Ephemeris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace lunisol {
namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kMsPerMinute = 60000;

struct Month {
    int32_t year, signedMonth; // negative: the leap month
    int32_t firstDay;          // DateSerial of day 1 in the table
    int64_t newMoonMs;         // Beijing time, milliseconds after 1899-12-30 00:00
    int32_t NewMoonDay() const { return static_cast<int32_t>(newMoonMs / kMsPerDay); }
    int64_t MsFromMidnight() const {
        const int64_t ofDay = newMoonMs % kMsPerDay;
        return std::min(ofDay, kMsPerDay - ofDay);
    }
};

std::string Describe(const Month& m) {
    std::ostringstream s;
    s << "lunar " << m.year << " month " << m.signedMonth << ": table " << m.firstDay
      << ", new moon " << m.newMoonMs / kMsPerDay << " + " << (m.newMoonMs % kMsPerDay) / 1000.0
      << " s";
    return s.str();
}

// The months of the convertible lunar years in order, each with its new moon.
const std::vector<Month>& Months() {
    static const std::vector<Month> months = [] {
        std::vector<Month> v;
        for (int32_t y = kFirstConvertibleLunarYear; y <= kLastConvertibleLunarYear; ++y)
            for (int32_t m = 1; m <= 12; ++m)
                for (int32_t sm : {m, -m}) {
                    if (sm < 0 && LeapMonthOf(y) != m)
                        continue;
                    const auto first =
                        static_cast<int32_t>(LunarToGregorian(MakeLunarDate(y, sm, 1)));
                    // Noon of that day, Beijing time, as TT after J2000.0 (J2000.0 is day 36526.5).
                    const double guess = first + 0.5 - 8.0 / 24 - 36526.5;
                    v.push_back({y, sm, first, sky::BeijingMilliseconds(sky::NewMoonNear(guess))});
                }
        return v;
    }();
    return months;
}

// A month whose first day the test cannot take from its new moon, with the day the table keeps.
struct Kept {
    int32_t year, signedMonth, firstDay;
};

// New moons within two minutes of midnight: the day is beyond what ΔT and the theories can
// settle (ΔT alone is uncertain by a minute or more so far ahead). The day the table keeps.
constexpr Kept kUndecided[] = {
    {2057, 9, 57617}, // 2057-09-29; new moon 2057-09-28 23:59:58
    {2097, 7, 72174}, // 2097-08-07; new moon 2097-08-07 23:59:34
};

// Three months follow Beijing local time (116°24′ E, 14 min 24 s behind UT + 8) as the
// calendars of their day did: their new moons came minutes after midnight UT + 8, and the
// months begin the day before.
constexpr Kept kLocalTime[] = {
    {1914, 10, 5435}, // 1914-11-17; new moon 1914-11-18 00:01:50
    {1916, 1, 5878},  // 1916-02-03; new moon 1916-02-04 00:05:14
    {1920, 10, 7620}, // 1920-11-10; new moon 1920-11-11 00:04:48
};

template <std::size_t N>
const Kept* Find(const Kept (&list)[N], const Month& m) {
    for (const Kept& k : list)
        if (k.year == m.year && k.signedMonth == m.signedMonth)
            return &k;
    return nullptr;
}

TEST(LunarMonths, BeginOnTheDayOfTheirNewMoon) {
    int undecided = 0, local = 0;
    for (const Month& m : Months()) {
        SCOPED_TRACE(Describe(m));
        if (const Kept* k = Find(kLocalTime, m)) {
            EXPECT_EQ(m.firstDay, k->firstDay);
            EXPECT_EQ(m.firstDay, m.NewMoonDay() - 1);
            EXPECT_LT(m.newMoonMs % kMsPerDay, 14 * kMsPerMinute + 24000);
            ++local;
        } else if (m.MsFromMidnight() <= 2 * kMsPerMinute) {
            const Kept* u = Find(kUndecided, m);
            EXPECT_NE(u, nullptr) << "a new moon within two minutes of midnight, not listed";
            if (u != nullptr) {
                EXPECT_EQ(m.firstDay, u->firstDay);
            }
            EXPECT_LE(std::abs(m.firstDay - m.NewMoonDay()), 1);
            ++undecided;
        } else {
            EXPECT_EQ(m.firstDay, m.NewMoonDay());
        }
    }
    // Every listed month was met (a list that outlives its months hides nothing).
    EXPECT_EQ(local, static_cast<int>(std::size(kLocalTime)));
    EXPECT_EQ(undecided, static_cast<int>(std::size(kUndecided)));
}

// The window marks the first days that may be one off: exactly the predicted months whose new
// moon lies within five minutes of midnight.
TEST(LunarMonths, PredictedMonthsNearMidnightAreMarked) {
    int marked = 0;
    for (const Month& m : Months()) {
        const bool predicted = SplitDate(m.firstDay).Year >= kFirstPredictedYear;
        const bool close = m.MsFromMidnight() <= 5 * kMsPerMinute;
        EXPECT_EQ(MonthStartMayBeOff(m.firstDay), predicted && close) << Describe(m);
        marked += MonthStartMayBeOff(m.firstDay);
    }
    EXPECT_EQ(marked, 3);
}

// Consecutive months begin 29 or 30 days apart, so the list covers every new moon once.
TEST(LunarMonths, FollowOneAnotherWithoutGaps) {
    const std::vector<Month>& months = Months();
    ASSERT_GT(months.size(), 2400u);
    for (std::size_t i = 1; i < months.size(); ++i) {
        const int32_t days = months[i].firstDay - months[i - 1].firstDay;
        ASSERT_TRUE(days == 29 || days == 30) << Describe(months[i]);
        const double moonDays =
            static_cast<double>(months[i].newMoonMs - months[i - 1].newMoonMs) / kMsPerDay;
        ASSERT_TRUE(moonDays > 29.2 && moonDays < 29.9) << Describe(months[i]);
    }
}

} // namespace
} // namespace lunisol
