// Steps through the lunar calendar: month by month over whole leap years and back, year by
// year where the target month is shorter or has no leap month.
#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/LunarSteps.h"
#include "calendar/LunarYears.h"

#include <gtest/gtest.h>

#include <vector>

namespace lunisol {
namespace {

DateSerial Lunar(int32_t year, int32_t signedMonth, int32_t day) {
    return LunarToGregorian(MakeLunarDate(year, signedMonth, day));
}

int32_t Length(const LunarDate& d) {
    return d.IsLeap ? LeapMonthDays(d.Year) : LunarMonthDays(d.Year, d.Month);
}

// Every month of a lunar year in order, the leap month after its regular month.
std::vector<LunarDate> MonthsOf(int32_t year) {
    std::vector<LunarDate> months;
    for (int32_t m = 1; m <= 12; ++m) {
        months.push_back({year, m, 1, false});
        if (LeapMonthOf(year) == m)
            months.push_back({year, m, 1, true});
    }
    return months;
}

TEST(LunarSteps, MonthStepsVisitEveryMonthOfLeapYearsAndComeBack) {
    for (const int32_t year : {2023, 2025, 2033}) {
        SCOPED_TRACE(year);
        std::vector<LunarDate> months = MonthsOf(year);
        ASSERT_EQ(months.size(), 13u);
        months.push_back({year + 1, 1, 1, false});
        // Forward from 初一 and from 三十 (which months of 29 days turn into their 廿九).
        for (const int32_t day : {1, 15, 30}) {
            LunarDate at{year, 1, day, false};
            std::vector<CalendarDay> days;
            for (size_t i = 1; i < months.size(); ++i) {
                const std::optional<LunarStep> step = StepLunarMonths(at, +1);
                ASSERT_TRUE(step);
                LunarDate want = months[i];
                want.Day = day;
                EXPECT_EQ(step->Wanted, want);
                want.Day = std::min(day, Length(want));
                EXPECT_EQ(step->Reached, want);
                EXPECT_EQ(step->Substituted(), day > Length(want));
                EXPECT_EQ(LunarDateOf(step->Day), want);
                days.push_back(step->Day);
                at = step->Wanted;
            }
            // And back, each step returning to the day that the forward run reached.
            for (size_t i = months.size() - 1; i-- > 0;) {
                const std::optional<LunarStep> step = StepLunarMonths(at, -1);
                ASSERT_TRUE(step);
                if (i > 0)
                    EXPECT_EQ(step->Day, days[i - 1]);
                else
                    EXPECT_EQ(step->Day.Start(),
                              Lunar(year, 1, std::min(day, Length({year, 1, 1, false}))));
                at = step->Wanted;
            }
        }
    }
}

TEST(LunarSteps, LeapMonthOfTwentyTwentyFiveLiesBetweenItsNeighbours) {
    // 2025: 六月 → 闰六月 → 七月, and back.
    const std::optional<LunarStep> intoLeap = StepLunarMonths({2025, 6, 7, false}, +1);
    ASSERT_TRUE(intoLeap);
    EXPECT_EQ(intoLeap->Reached, (LunarDate{2025, 6, 7, true}));
    const std::optional<LunarStep> out = StepLunarMonths(intoLeap->Reached, +1);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Reached, (LunarDate{2025, 7, 7, false}));
    const std::optional<LunarStep> back = StepLunarMonths(out->Reached, -1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Day, intoLeap->Day);
    // Across the turn of the lunar year both ways.
    const std::optional<LunarStep> turn = StepLunarMonths({2025, 12, 3, false}, +1);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->Reached, (LunarDate{2026, 1, 3, false}));
    const std::optional<LunarStep> before = StepLunarMonths(turn->Reached, -1);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Reached, (LunarDate{2025, 12, 3, false}));
}

TEST(LunarSteps, YearStepsKeepMonthAndDayOrTakeTheNearestEarlierDay) {
    struct Case {
        LunarDate From;
        int32_t Years;
        LunarDate Reached;
    };
    // 2026 has no leap month: 闰六月初七 2025 goes to 六月初七 2026 (where the Gregorian
    // step had reached 六月十八). 2033's leap month follows 冬月; 2034 has none.
    const Case cases[] = {
        {{2025, 6, 7, true}, +1, {2026, 6, 7, false}},
        {{2025, 6, 7, false}, +1, {2026, 6, 7, false}},
        {{2024, 6, 7, false}, +1, {2025, 6, 7, false}},
        {{2033, 11, 10, true}, +1, {2034, 11, 10, false}},
        {{2033, 11, 10, true}, -1, {2032, 11, 10, false}},
        {{2023, 2, 15, true}, -1, {2022, 2, 15, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From.Year << "/" << c.From.Month << "/" << c.From.Day);
        const std::optional<LunarStep> step = StepLunarYears(c.From, c.Years);
        ASSERT_TRUE(step);
        LunarDate wanted = c.From;
        wanted.Year += c.Years;
        EXPECT_EQ(step->Wanted, wanted);
        EXPECT_EQ(step->Reached, c.Reached);
        EXPECT_EQ(step->Substituted(), !(wanted == c.Reached));
        EXPECT_EQ(step->Day.Start(), Lunar(c.Reached.Year, SignedMonth(c.Reached), c.Reached.Day));
        // The way back from the date asked for finds the start again.
        const std::optional<LunarStep> back = StepLunarYears(step->Wanted, -c.Years);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Reached, c.From);
    }
}

TEST(LunarSteps, AThirtiethGoesToTheTwentyNinthAndComesBackFromTheDateAskedFor) {
    int found = 0;
    for (int32_t year = 2000; year < 2040; ++year)
        for (int32_t month = 1; month <= 12; ++month) {
            if (LunarMonthDays(year, month) != 30 || LunarMonthDays(year + 1, month) != 29)
                continue;
            ++found;
            const std::optional<LunarStep> step = StepLunarYears({year, month, 30, false}, +1);
            ASSERT_TRUE(step);
            EXPECT_TRUE(step->Substituted());
            EXPECT_EQ(step->Reached, (LunarDate{year + 1, month, 29, false}));
            const std::optional<LunarStep> back = StepLunarYears(step->Wanted, -1);
            ASSERT_TRUE(back);
            EXPECT_FALSE(back->Substituted());
            EXPECT_EQ(back->Day.Start(), Lunar(year, month, 30));
        }
    EXPECT_GT(found, 10);
}

TEST(LunarSteps, StepsBeyondTheTablesFindNothing) {
    EXPECT_FALSE(StepLunarYears({2100, 6, 1, false}, +1));
    EXPECT_FALSE(StepLunarYears({1901, 6, 1, false}, -1));
    EXPECT_FALSE(StepLunarMonths({2100, 12, 1, false}, +1));
    EXPECT_FALSE(StepLunarMonths({2026, 6, 1, true}, +1)); // no such month to start from
    EXPECT_FALSE(LunarDateOf(MakeDate(1900, 6, 1)));
    EXPECT_FALSE(StepLunarYears({2025, 6, 0, false}, +1));
}

} // namespace
} // namespace lunisol
