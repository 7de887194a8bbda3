#include "calendar/DateCn.h"

#include "TestSupport.h"

#include <array>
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
        {1901, 1, 1, 1111, 1900, "冬月", "十一"},
        {1901, 2, 19, 101, 1901, "正月", "初一"},
        {2050, 12, 31, 1118, 2050, "冬月", "十八"},
        {2000, 1, 1, 1125, 1999, "冬月", "廿五"},
        {2000, 2, 5, 101, 2000, "正月", "初一"},
        {2023, 1, 21, 1230, 2022, "蜡月", "三十"},
        {2023, 1, 22, 101, 2023, "正月", "初一"},
        {2023, 3, 22, -201, 2023, "闰二", "初一"},
        {2033, 12, 22, -1101, 2033, "闰冬", "初一"},
        {2034, 1, 1, -1111, 2033, "闰冬", "十一"},
        {2034, 1, 19, -1129, 2033, "闰冬", "廿九"},
        {2034, 1, 20, 1201, 2033, "蜡月", "初一"},
        {2024, 9, 17, 815, 2024, "八月", "十五"},
        {2100, 12, 31, 1201, 2100, "蜡月", "初一"},
        {2100, 2, 9, 101, 2100, "正月", "初一"},
        // The month boundaries where the records were brought in line with the observatories.
        {1906, 4, 24, 401, 1906, "四月", "初一"},
        {1914, 11, 17, 1001, 1914, "十月", "初一"},
        {1989, 8, 1, 630, 1989, "六月", "三十"},
        {1989, 8, 2, 701, 1989, "七月", "初一"},
        {2013, 6, 7, 429, 2013, "四月", "廿九"},
        {2013, 6, 8, 501, 2013, "五月", "初一"},
        {2089, 9, 3, 729, 2089, "七月", "廿九"},
        {2089, 9, 4, 801, 2089, "八月", "初一"},
        {2097, 8, 6, 629, 2097, "六月", "廿九"},
        {2097, 8, 7, 701, 2097, "七月", "初一"},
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
    const double outside[] = {MakeDate(1900, 12, 31),
                              MakeDate(2101, 1, 1),
                              MakeDate(1, 1, 1),
                              MakeDate(9999, 12, 31),
                              1e300,
                              -1e300,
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
    EXPECT_EQ(LunarYearOfDate(MakeDate(2101, 1, 1)), 2101);
}

TEST(GregorianDayOfYear, CountsFromFirstJanuary) {
    EXPECT_EQ(GregorianDayOfYear(MakeDate(2000, 1, 1)), 1);
    EXPECT_EQ(GregorianDayOfYear(MakeDate(2000, 2, 5)), 36);
    EXPECT_EQ(GregorianDayOfYear(MakeDate(2000, 12, 31)), 366);
    EXPECT_EQ(GregorianDayOfYear(MakeDate(2023, 12, 31)), 365);
    EXPECT_EQ(GregorianDayOfYear(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The printed month records of the Gregorian years 1901..2050, one per year: byte 0, bit 7
// set when the lunar month in progress on 1 January is 12 (else 11), bits 6..0 its lunar day
// on 1 January; bytes 1..2 the lengths of the months from that month on, bit 15 first (set:
// 30 days); byte 3 the regular month that the year's leap month follows (0: none).
// 1989 and 2013 differ from the historical source table by one month boundary each, where
// the observatories' tables (and our lunar-year words) place the month one day apart.
constexpr auto kLunarYearRecords = std::to_array<uint32_t>({
    0x0B52BA00, 0x16A95D00, 0x83A93705, 0x0E749B00, 0x1AB65500,
    0x87B55504, 0x1155AA00, 0x1CA6B500, 0x8AA57502, 0x1452BA00, // 1901
    0x81526E06, 0x0DE93700, 0x18749700, 0x86EA9605, 0x106D5500,
    0x1A35AA00, 0x884B6A02, 0x13A56D00, 0x1ED26E07, 0x0BD25E00, // 1911
    0x17E92E00, 0x84D92D05, 0x0FDA9500, 0x195B5200, 0x8756D404,
    0x114ADA00, 0x1CA55D00, 0x89A4BD02, 0x15D25D00, 0x82B25B06, // 1921
    0x0DB52B00, 0x18BA9500, 0x86B6A505, 0x1056B400, 0x1A4ADA00,
    0x8749BA03, 0x13A4BB00, 0x1EB25B07, 0x0B725700, 0x16752B00, // 1931
    0x846D2A06, 0x0FAD5500, 0x1955AA00, 0x86556C04, 0x12C97600,
    0x1C64B700, 0x8AE4AE02, 0x15EA5600, 0x83DA5507, 0x0D5B2A00, // 1941
    0x18AD5500, 0x85AAD505, 0x10536A00, 0x1BA96D00, 0x88A95D03,
    0x13D4AE00, 0x81D4AB08, 0x0CBA5500, 0x165AAA00, 0x8356AA06, // 1951
    0x0FAAD500, 0x1952DA00, 0x8652BA04, 0x11A95D00, 0x1DD49B00,
    0x8A749B03, 0x15B65500, 0x82AD5507, 0x0D55AA00, 0x18A5B500, // 1961
    0x85A57505, 0x0F52B600, 0x1B693700, 0x89E93704, 0x13749700,
    0x81EA9608, 0x0C6D5200, 0x162DAA00, 0x834B6A06, 0x0EA56D00, // 1971
    0x1AD26E00, 0x87D25E04, 0x12E92E00, 0x1DEC960A, 0x0BDA9500,
    0x155B5200, 0x8256D206, 0x0C2ADA00, 0x18A55D00, 0x85A4BD05, // 1981
    0x10D25D00, 0x1BD92D00, 0x89B52B03, 0x14BA9500, 0x81B59508,
    0x0B56B200, 0x162ADA00, 0x8349B605, 0x0E64BB00, 0x19B25B00, // 1991
    0x876A5704, 0x12752B00, 0x1DB69500, 0x8AAD5502, 0x1555AA00,
    0x82556C07, 0x0DC97600, 0x1764B700, 0x86E4AE05, 0x11EA5600, // 2001
    0x1B6D2A00, 0x885AAA04, 0x14AB5500, 0x81AAD509, 0x0B52EA00,
    0x16A96D00, 0x84A95D06, 0x0FD4AE00, 0x1AEA4D00, 0x87BA5504, // 2011
    0x125AAA00, 0x1DAB5500, 0x8AA6D502, 0x1452DA00, 0x8252BA06,
    0x0DA93B00, 0x18B49B00, 0x85749B05, 0x11B54D00, 0x1CD6A900, // 2021
    0x8835AA03, 0x13A5B500, 0x81A5750B, 0x0B52B600, 0x16693700,
    0x84E92F06, 0x10F49700, 0x1A754B00, 0x876D5205, 0x112D6900, // 2031
    0x1D95B500, 0x8AA56D02, 0x15D26E00, 0x82D25E07, 0x0EE92E00,
    0x19EA9600, 0x86DA9505, 0x105B4A00, 0x1CAB6900, 0x882AD803, // 2041
});
static_assert(kLunarYearRecords.size() == 150);

uint32_t LunarYearRecord(int year) {
    return year < 1901 || year > 2050 ? 0
                                      : kLunarYearRecords[static_cast<std::size_t>(year - 1901)];
}

// The conversion as the printed records describe it, step by step, against which the months
// derived from the lunar-year words are checked for every day.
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
        number[i + 1] = number[i] == leap
                            ? -leap
                            : (std::abs(number[i]) + 1 > 12 ? 1 : std::abs(number[i]) + 1);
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

TEST(LunarCodeOfDate, MatchesThePrintedRecordsOnEveryDay) {
    for (DateSerial d = MakeDate(1901, 1, 1); d <= MakeDate(2050, 12, 31); ++d)
        ASSERT_EQ(LunarCodeOfDate(d), ReferenceLunarCode(d)) << SplitDate(d).Year << " day " << d;
}

// One conversion gives every field and name: on every day of the tables it is the code, and its
// year is the Gregorian year except for months 10 to 12 in January to March.
TEST(LunarDateOf, IsTheCodeWithItsYearOnEveryDay) {
    for (CalendarDay day = kFirstLunarTableDay; day <= kLastLunarTableDay; ++day) {
        const std::optional<LunarDate> lunar = LunarDateOf(day);
        ASSERT_TRUE(lunar) << day.Number();
        const DateSerial d = day.Start();
        const CivilDate date = day.Date();
        const int32_t year = lunar->Month > 9 && date.Month < 4 ? date.Year - 1 : date.Year;
        ASSERT_EQ(*lunar, DecodeLunarCode(LunarCodeOfDate(d), year)) << day.Number();
        ASSERT_EQ(LunarYearOfDate(d + 0.75), year) << day.Number();
        ASSERT_EQ(LunarDateTextOf(*lunar), LunarMonthInDateOf(*lunar) + LunarDayNameOf(*lunar));
    }
    EXPECT_FALSE(LunarDateOf(kFirstLunarTableDay - 1));
    EXPECT_FALSE(LunarDateOf(kLastLunarTableDay + 1));
    EXPECT_FALSE(LunarDateOf(std::numeric_limits<double>::quiet_NaN()));
    const LunarDate leap = *LunarDateOf(*CalendarDay::OfDate(2023, 3, 22)); // 闰二月初一
    EXPECT_EQ(leap, (LunarDate{2023, 2, 1, true}));
    EXPECT_EQ(LunarMonthNameOf(leap), "闰二");
    EXPECT_EQ(LunarMonthInDateOf(leap), "闰二月");
    EXPECT_EQ(LunarDateTextOf(leap), "闰二月初一");
    EXPECT_EQ(LunarDateTextOf(*LunarDateOf(*CalendarDay::OfDate(2024, 2, 9))), "蜡月三十");
}

} // namespace
} // namespace lunisol
