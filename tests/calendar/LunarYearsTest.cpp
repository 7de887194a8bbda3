#include "calendar/LunarYears.h"

#include "TestSupport.h"

#include <limits>

namespace lunisol {
namespace {

struct ToGregorianCase {
    int year, month, day;
    bool leap;
    int gy, gm, gd; // 0: not a valid lunar date
};

TEST(LunarToGregorian, KnownDates) {
    const ToGregorianCase cases[] = {
        {2000, 1, 1, false, 2000, 2, 5},
        {1999, 12, 29, false, 2000, 2, 4},
        {1999, 12, 30, false, 0, 0, 0},
        {1901, 1, 1, false, 1901, 2, 19},
        {2099, 12, 30, false, 2100, 2, 8},
        {1900, 1, 1, false, 0, 0, 0},
        {2100, 1, 1, false, 2100, 2, 9},
        {2023, 2, 1, true, 2023, 3, 22},
        {2101, 1, 1, false, 0, 0, 0},
        {2023, 3, 1, false, 2023, 4, 20},
        {2033, 11, 1, true, 2033, 12, 22},
        {2034, 1, 1, false, 2034, 2, 19},
        {2021, 4, 1, true, 0, 0, 0},
        {2020, 4, 29, true, 2020, 6, 20},
        {2020, 4, 30, true, 0, 0, 0},
        {2023, 13, 1, false, 0, 0, 0},
        {2023, 1, 31, false, 0, 0, 0},
        {2023, 3, 1, true, 0, 0, 0}, // 2023's leap month follows month 2
        // Month boundaries where the words were brought in line with the observatories.
        {1906, 4, 1, false, 1906, 4, 24},
        {1914, 10, 1, false, 1914, 11, 17},
        {1989, 7, 1, false, 1989, 8, 2},
        {2013, 5, 1, false, 2013, 6, 8},
        {2089, 8, 1, false, 2089, 9, 4},
        {2097, 7, 1, false, 2097, 8, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.year << (c.leap ? " leap " : " ") << c.month << "-" << c.day);
        const LunarDate date{c.year, c.month, c.day, c.leap};
        const DateSerial expected = c.gy ? MakeDate(c.gy, c.gm, c.gd) : kNoSuchLunarDate;
        EXPECT_EQ(IsValidLunarDate(date), c.gy != 0);
        EXPECT_EQ(LunarToGregorian(date), expected);
    }
    EXPECT_EQ(LunarToGregorian({2000, 1, 1, false}), 36561);
    EXPECT_EQ(kNoSuchLunarDate, -693593);
}

TEST(LunarYears, LeapMonthsAndLengths) {
    EXPECT_EQ(LeapMonthOf(1906), 4);
    EXPECT_EQ(LeapMonthDays(1906), 30); // the word of 1907 ends in F
    EXPECT_EQ(LeapMonthOf(1907), 0);
    EXPECT_EQ(LeapMonthDays(1907), 0);
    EXPECT_EQ(LeapMonthOf(2023), 2);
    EXPECT_EQ(LeapMonthDays(2023), 29);
    EXPECT_EQ(LunarYearDays(2000), 354);
    EXPECT_EQ(LunarYearDays(2023), 384);
    const int lengths2000[] = {30, 30, 29, 29, 30, 29, 29, 30, 29, 30, 30, 29};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(LunarMonthDays(2000, m), lengths2000[m - 1]) << m;
    EXPECT_EQ(LunarMonthDays(2000, 0), LunarMonthDays(2000, 1));
    EXPECT_EQ(LunarMonthDays(2000, -100), LunarMonthDays(2000, 1));
    EXPECT_EQ(LunarMonthDays(2000, 1000), 29);
}

TEST(LunarYears, OutsideTheTableGiveZero) {
    for (int year : {1899, 2101, 0, -1, std::numeric_limits<int32_t>::min(),
                     std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(LunarYearDays(year), 0) << year;
        EXPECT_EQ(LeapMonthDays(year), 0) << year;
        EXPECT_EQ(LeapMonthOf(year), 0) << year;
        EXPECT_EQ(LunarMonthDays(year, 1), 0) << year;
        EXPECT_FALSE(IsValidLunarDate({year, 1, 1, false}));
    }
    EXPECT_EQ(LeapMonthDays(2100), 0);
    EXPECT_GT(LunarYearDays(2100), 0);
}

TEST(MakeLunarDate, TheSignOfTheMonthTellsTheLeapMonth) {
    EXPECT_EQ(MakeLunarDate(2023, -2, 1), (LunarDate{2023, 2, 1, true}));
    EXPECT_EQ(MakeLunarDate(2023, 2, 1), (LunarDate{2023, 2, 1, false}));
    const LunarDate lowest = MakeLunarDate(2023, std::numeric_limits<int32_t>::min(), 1);
    EXPECT_TRUE(lowest.IsLeap);
    EXPECT_EQ(LunarToGregorian(lowest), kNoSuchLunarDate);
}

TEST(LunarToGregorian, DaysBelowOneCountBackFromTheFirst) {
    EXPECT_EQ(LunarToGregorian({2000, 1, 0, false}), 36560);
    EXPECT_EQ(LunarToGregorian({2000, 0, 1, false}), 36561);
    const DateSerial far = LunarToGregorian({2000, 1, std::numeric_limits<int32_t>::min(), false});
    EXPECT_EQ(far, 36561.0 - 1 + std::numeric_limits<int32_t>::min());
    EXPECT_EQ(AddDays(-2, 36561.5), 36559.5);
}

// Every valid lunar date of 1901..2100 against the conversion counted month by month and
// year by year, as the word format describes it.
TEST(LunarToGregorian, MatchesTheWordsCountedStepByStep) {
    int checked = 0;
    for (int year = 1901; year <= 2100; ++year) {
        int64_t yearStart = 36561;
        for (int k = 2000; k < year; ++k)
            yearStart += LunarYearDays(k);
        for (int k = year; k < 2000; ++k)
            yearStart -= LunarYearDays(k);
        int64_t monthStart = yearStart;
        for (int month = 1; month <= 12; ++month) {
            for (bool leap : {false, true}) {
                if (leap && LeapMonthOf(year) != month)
                    continue;
                const int length = leap ? LeapMonthDays(year) : LunarMonthDays(year, month);
                for (int day = 1; day <= 30; ++day) {
                    const LunarDate date{year, month, day, leap};
                    ASSERT_EQ(IsValidLunarDate(date), day <= length);
                    ASSERT_EQ(LunarToGregorian(date),
                              day <= length ? monthStart + day - 1 : kNoSuchLunarDate)
                        << year << " " << month << (leap ? " leap " : " ") << day;
                    checked += day <= length;
                }
                monthStart += length;
            }
        }
        ASSERT_EQ(monthStart - yearStart, LunarYearDays(year));
    }
    EXPECT_GT(checked, 72000);
}

} // namespace
} // namespace lunisol
