#include "calendar/DateCn.h"

#include "TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace lunisol {
namespace {

struct LunarCase {
    int y, m, d;
    LunarCode code;
    int lunarYear;
    const char* monthName;
    const char* dayName;
};

TEST(LunarCodeOfDate, KnownDates) {
    const LunarCase cases[] = {
        {1901, 1, 1, 1111, 1900, "冬月", "十一"},  {1901, 2, 19, 101, 1901, "正月", "初一"},
        {2050, 12, 31, 1118, 2050, "冬月", "十八"}, {2000, 1, 1, 1125, 1999, "冬月", "廿五"},
        {2000, 2, 5, 101, 2000, "正月", "初一"},    {2023, 1, 21, 1230, 2022, "蜡月", "三十"},
        {2023, 1, 22, 101, 2023, "正月", "初一"},   {2023, 3, 22, -201, 2023, "闰二", "初一"},
        {2033, 12, 22, -1101, 2033, "闰冬", "初一"}, {2034, 1, 1, -1111, 2033, "闰冬", "十一"},
        {2034, 1, 19, -1129, 2033, "闰冬", "廿九"}, {2034, 1, 20, 1201, 2033, "蜡月", "初一"},
        {2024, 9, 17, 815, 2024, "八月", "十五"},
        // The month boundaries where the records were brought in line with the observatories.
        {1906, 4, 24, 401, 1906, "四月", "初一"},   {1914, 11, 17, 1001, 1914, "十月", "初一"},
        {1989, 8, 1, 630, 1989, "六月", "三十"},    {1989, 8, 2, 701, 1989, "七月", "初一"},
        {2013, 6, 7, 429, 2013, "四月", "廿九"},    {2013, 6, 8, 501, 2013, "五月", "初一"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const DateSerial d = test::At(c.y, c.m, c.d, 17, 45); // the time of day plays no part
        EXPECT_EQ(LunarCodeOfDate(d), c.code);
        EXPECT_EQ(LunarMonthOfDate(d), c.code / 100);
        EXPECT_EQ(LunarDayOfDate(d), std::abs(c.code) % 100);
        EXPECT_EQ(LunarYearOfDate(d), c.lunarYear);
        EXPECT_EQ(LunarMonthNameOfDate(d), c.monthName);
        EXPECT_EQ(LunarDayNameOfDate(d), c.dayName);
        EXPECT_EQ(LunarMonthDayNameOfDate(d), std::string(c.monthName) + c.dayName);
    }
}

TEST(LunarCodeOfDate, LeapSecondMonthsInMarchBelongToTheirGregorianYear) {
    for (int year : {1909, 1917, 1928, 1947, 2004, 2023, 2042}) {
        SCOPED_TRACE(year);
        int found = 0;
        for (DateSerial d = MakeDate(year, 3, 1); d <= MakeDate(year, 3, 31); ++d) {
            if (LunarCodeOfDate(d) != -201)
                continue;
            ++found;
            EXPECT_EQ(LunarYearOfDate(d), year);
            EXPECT_EQ(LunarMonthDayNameOfDate(d), "闰二初一");
        }
        EXPECT_EQ(found, 1);
    }
}

TEST(LunarCodeOfDate, OutsideTheTableIsZeroWithEmptyNames) {
    const double outside[] = {MakeDate(1900, 12, 31), MakeDate(2051, 1, 1), MakeDate(1, 1, 1),
                              MakeDate(9999, 12, 31), 1e300, -1e300,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (double d : outside) {
        EXPECT_EQ(LunarCodeOfDate(d), 0);
        EXPECT_EQ(LunarMonthOfDate(d), 0);
        EXPECT_EQ(LunarDayOfDate(d), 0);
        EXPECT_EQ(LunarYearOfDate(d), SplitDate(d).Year);
        EXPECT_EQ(LunarMonthDayNameOfDate(d), "");
    }
    EXPECT_EQ(LunarYearOfDate(MakeDate(1900, 12, 31)), 1900);
    EXPECT_EQ(LunarYearOfDate(MakeDate(2051, 1, 1)), 2051);
    EXPECT_EQ(LunarYearRecord(1900), 0u);
    EXPECT_EQ(LunarYearRecord(2051), 0u);
}

TEST(GregorianDayOfYear, CountsFromFirstJanuary) {
    EXPECT_EQ(GregorianDayOfYear(MakeDate(2000, 1, 1)), 1);
    EXPECT_EQ(GregorianDayOfYear(MakeDate(2000, 2, 5)), 36);
    EXPECT_EQ(GregorianDayOfYear(MakeDate(2000, 12, 31)), 366);
    EXPECT_EQ(GregorianDayOfYear(MakeDate(2023, 12, 31)), 365);
    EXPECT_EQ(GregorianDayOfYear(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The conversion as its record format describes it, step by step, against which the
// precomputed month tables are checked for every day.
LunarCode ReferenceLunarCode(DateSerial date, bool nested = false) {
    const CivilDate parts = SplitDate(date);
    if (parts.Year < 1901 || parts.Year > 2050)
        return 0;
    const uint32_t record = LunarYearRecord(parts.Year);
    const int byte0 = static_cast<int>(record >> 24);
    const int m0 = (byte0 & 0x80) ? 12 : 11;
    const int j = byte0 & 0x7F;
    const unsigned w = (record >> 8) & 0xFFFF;
    const int leap = static_cast<int>(record & 0xFF);
    int length[16], number[17];
    number[0] = m0;
    for (int i = 0; i < 16; ++i) {
        length[i] = (w >> (15 - i)) & 1 ? 30 : 29;
        number[i + 1] = number[i] == leap ? -leap : (std::abs(number[i]) + 1 > 12 ? 1 : std::abs(number[i]) + 1);
    }
    const int n = GregorianDayOfYear(date) - 1;
    int month = 0, day = 0;
    if (n <= length[0] - j) {
        day = j + n;
        month = m0;
        if (parts.Year > 1901) {
            EXPECT_FALSE(nested);
            if (ReferenceLunarCode(MakeDate(parts.Year - 1, 12, 31), true) < 0)
                month = -month;
        }
    } else {
        int e = length[0] - j, k = 1;
        while (n > e + length[k])
            e += length[k++];
        month = number[k];
        day = n - e;
    }
    return month > 0 ? month * 100 + day : month * 100 - day;
}

TEST(LunarCodeOfDate, MatchesTheRecordsStepByStepOnEveryDay) {
    for (DateSerial d = MakeDate(1900, 12, 1); d <= MakeDate(2051, 1, 31); ++d)
        ASSERT_EQ(LunarCodeOfDate(d), ReferenceLunarCode(d)) << SplitDate(d).Year << " day " << d;
}

} // namespace
} // namespace lunisol
