/*
 * Checks the date and time services under the calendar: serials to and from civil dates, times of
 * day, weekdays, the clock, regional text, integer parsing and the strict encoder. A DateSerial
 * counts days from 30 December 1899 with the time of day as its fraction, and before day 0 the
 * fraction still runs forward in time although the number falls. Values out of range give zeros or
 * empty text, while invalid fields or text passed to an encoder or parser raise a convert error
 * whose message is compared. The clock and the regional settings are shared state, so the tests
 * that replace them use fixtures derived from CleanServices.
 */
#include "calendar/DateTimeEncoder.h"
#include "TestSupport.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace lunisol {
namespace {

using test::At;
using test::ExpectConvertError;

// weekday counts from 1 for Sunday to 7 for Saturday.
struct FixedPoint {
    int y, m, d;
    DateSerial serial;
    int weekday;
};

TEST(MakeDate, FixedPointsAndWeekdays) {
    const FixedPoint points[] = {
        {1, 1, 1, -693593, 2},  {1899, 12, 30, 0, 7},     {1900, 1, 1, 2, 2},
        {1901, 1, 1, 367, 3},   {2000, 1, 1, 36526, 7},   {2000, 1, 3, 36528, 2},
        {2000, 2, 5, 36561, 7}, {2050, 12, 31, 55153, 7}, {9999, 12, 31, 2958465, 6},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.y << "-" << p.m << "-" << p.d);
        EXPECT_EQ(MakeDate(p.y, p.m, p.d), p.serial);
        EXPECT_EQ(WeekdayOf(p.serial), p.weekday);
        // A later time on a negative day is a smaller number. Adding 0.99 to -693593 would give
        // -693592.01, which truncates to the following day.
        EXPECT_EQ(WeekdayOf(p.serial < 0 ? p.serial - 0.99 : p.serial + 0.99), p.weekday);
        EXPECT_EQ(SplitDate(p.serial), (CivilDate{uint16_t(p.y), uint16_t(p.m), uint16_t(p.d)}));
    }
}

// 2000 is a leap year as a multiple of 400, while 1900 and 2100 are not.
TEST(MakeDate, LeapDaysFollowTheGregorianRule) {
    EXPECT_NO_THROW(MakeDate(2000, 2, 29));
    EXPECT_NO_THROW(MakeDate(2004, 2, 29));
    // 65537 would become year 1 if it were cut to 16 bits before the check, and so pass as a valid
    // date.
    const int invalid[][3] = {{1900, 2, 29}, {2100, 2, 29}, {2023, 2, 29}, {0, 1, 1},
                              {10000, 1, 1}, {2024, 0, 1},  {2024, 13, 1}, {2024, 4, 31},
                              {2024, 1, 0},  {2024, 1, 32}, {-1, 1, 1},    {65537, 1, 1}};
    for (const auto& p : invalid)
        ExpectConvertError([&] { MakeDate(p[0], p[1], p[2]); }, "Invalid argument to date encode");
}

// Walks each day from year 1 to the end of year 9999, over 3.6 million, so both directions of the
// conversion are tested across all month and year boundaries.
TEST(SplitDate, InvertsMakeDateOverTheWholeRange) {
    // Only the starting weekday is taken from WeekdayOf; the fixed points above pin it to 2. From
    // there the test counts on by itself.
    int expectedWeekday = WeekdayOf(kFirstDay);
    for (int32_t n = kFirstDay; n <= kLastDay; ++n) {
        const CivilDate date = SplitDate(n);
        ASSERT_EQ(MakeDate(date.Year, date.Month, date.Day), n);
        ASSERT_EQ(WeekdayOf(n), expectedWeekday);
        // Steps 1 to 7 and back to 1: 6 % 7 + 1 is 7, and 7 % 7 + 1 is 1.
        expectedWeekday = expectedWeekday % 7 + 1;
    }
}

// Truncating -1.25 gives day -1, 29 December 1899, where rounding down would give the 28th. By the
// same rule kFirstDay - 0.5 is noon on the first day and still in range.
TEST(SplitDate, IgnoresTheTimeOfDayAndTruncatesTowardZero) {
    EXPECT_EQ(SplitDate(At(2024, 3, 9, 23, 59, 59, 999)), (CivilDate{2024, 3, 9}));
    EXPECT_EQ(SplitDate(-1.25), (CivilDate{1899, 12, 29}));
    EXPECT_EQ(SplitDate(-0.5), (CivilDate{1899, 12, 30}));
    EXPECT_EQ(SplitDate(kFirstDay - 0.5), (CivilDate{1, 1, 1}));
}

// The time is the size of the fraction, whatever the sign: 0.75 is 18:00, and -1.25 has a fraction
// of 0.25, which is 06:00.
TEST(SplitTime, GivesTheTimeOfDayToTheMillisecond) {
    EXPECT_EQ(SplitTime(0.75), (TimeOfDay{18, 0, 0, 0}));
    EXPECT_EQ(SplitTime(-1.25), (TimeOfDay{6, 0, 0, 0}));
    EXPECT_EQ(SplitTime(At(2024, 3, 10, 0, 30, 5, 123)), (TimeOfDay{0, 30, 5, 123}));
    EXPECT_EQ(SplitTime(At(2024, 3, 10, 23, 59, 59, 999)), (TimeOfDay{23, 59, 59, 999}));
    // Just below midnight never rounds into hour 24.
    EXPECT_EQ(SplitTime(std::nextafter(36562.0, 0.0)), (TimeOfDay{23, 59, 59, 999}));
}

// The bounds are a whole day beyond the first and last day, because a fraction on either of those
// days is still a valid moment. NaN needs its own case, since every ordered comparison with it is
// false.
TEST(DateValue, OutsideTheRangeGivesZeros) {
    const double bad[] = {kFirstDay - 1.0,
                          kLastDay + 1.0,
                          1e300,
                          -1e300,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double d : bad) {
        EXPECT_EQ(SplitDate(d), CivilDate{});
        EXPECT_EQ(SplitTime(d), TimeOfDay{});
        EXPECT_EQ(WeekdayOf(d), 0);
        // The zero month and day are still written with two digits each, whereas DateTimeText
        // gives no text at all.
        EXPECT_EQ(MonthDayText(d), "0000");
        EXPECT_EQ(DateTimeText(d), "");
    }
    // The last day counts to its end, so the upper limit lies just below kLastDay + 1 and not at
    // kLastDay.
    EXPECT_EQ(SplitDate(kLastDay + 0.999), (CivilDate{9999, 12, 31}));
}

// SystemClockIsLocalTime needs the real clock, so a clock set by another test must not outlast
// that test.
class Clock : public test::CleanServices {};

// CurrentDateTime passes on what the clock gives, and Today drops the time of day. A clock that
// gives NaN makes Today 0 instead of passing the NaN on.
TEST_F(Clock, TodayAndNowComeFromTheReplaceableClock) {
    SetClock([] { return At(2024, 3, 10, 0, 30); });
    EXPECT_EQ(CurrentDateTime(), At(2024, 3, 10, 0, 30));
    EXPECT_EQ(Today(), MakeDate(2024, 3, 10));
    SetClock([] { return std::numeric_limits<double>::quiet_NaN(); });
    EXPECT_EQ(Today(), 0);
}

TEST_F(Clock, SystemClockIsLocalTime) {
    // The C library's local time just before and just after, to the second: the clock lies
    // between them, also across midnight. Read from the clock the program reads: time() may
    // lag it by a tick and still name the second before.
    const auto realSecond = [] {
        // Only whole seconds are returned, so the result may lie up to a second before the real
        // moment.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec;
    };
    const auto local = [](std::time_t t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        // The C library counts tm_year from 1900 and tm_mon from 0.
        return At(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    };
    // The order of the three readings is the test: the clock under test must be read between the
    // other two. The first is rounded down to its second, so it cannot be later than now. The last
    // gets one second added, 1 / 86400 of a day, to make up for the fraction it dropped, which is
    // why the upper comparison can be strict.
    const DateSerial before = local(realSecond());
    const DateSerial now = CurrentDateTime();
    const DateSerial after = local(realSecond()) + 1.0 / 86400;
    EXPECT_LE(before, now);
    EXPECT_LT(now, after);
}

TEST(MonthDayText, IsTwoDigitMonthAndDay) {
    EXPECT_EQ(MonthDayText(MakeDate(2024, 3, 9)), "0309");
    EXPECT_EQ(MonthDayText(At(2024, 12, 25, 18)), "1225");
    EXPECT_EQ(MonthDayText(MakeDate(1, 1, 1)), "0101");
}

class DateTimeTextTest : public test::CleanServices {};

// Midnight is judged by whole seconds, since the text shows no milliseconds: 0:00:00.999 leaves
// the time out, and 0:00:01 brings it back.
TEST_F(DateTimeTextTest, LeavesTheTimeOutAtMidnight) {
    EXPECT_EQ(DateTimeText(MakeDate(2024, 3, 10)), "2024/3/10");
    EXPECT_EQ(DateTimeText(At(2024, 3, 10, 0, 0, 0, 999)), "2024/3/10");
    EXPECT_EQ(DateTimeText(At(2024, 3, 10, 0, 0, 1)), "2024/3/10 0:00:01");
    EXPECT_EQ(DateTimeText(At(2024, 3, 10, 23, 15, 7)), "2024/3/10 23:15:07");
}

// On the 12-hour clock 0:30 is written 12:30 AM and 13:05 is 1:05 PM. The second settings object
// changes no date format, so the date goes back to the default form while HH pads 9 to 09.
TEST_F(DateTimeTextTest, FollowsTheRegionalFormats) {
    RegionalSettings us;
    us.ShortDateFormat = "M/d/yy";
    us.LongTimeFormat = "h:mm:ss AP";
    SetRegional(us);
    EXPECT_EQ(DateTimeText(At(2024, 3, 10, 0, 30, 5)), "3/10/24 12:30:05 AM");
    EXPECT_EQ(DateTimeText(At(2024, 3, 10, 13, 5)), "3/10/24 1:05:00 PM");

    RegionalSettings zh;
    zh.LongTimeFormat = "HH:mm:ss";
    // The list starts with Sunday, so weekday 1 is its first element.
    zh.ShortDayNames = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    SetRegional(zh);
    EXPECT_EQ(DateTimeText(At(2024, 3, 10, 9, 5, 0)), "2024/3/10 09:05:00");
    EXPECT_EQ(ShortWeekdayNames(1), "周日");
}

// Expects the default names, so settings made by DateTimeTextTest must be gone by the time this
// runs. Index 0, which WeekdayOf gives for a value that is no date, yields an empty name.
TEST(ShortWeekdayNames, DefaultsToEnglishFromSunday) {
    EXPECT_EQ(ShortWeekdayNames(1), "Sun");
    EXPECT_EQ(ShortWeekdayNames(7), "Sat");
    EXPECT_EQ(ShortWeekdayNames(0), "");
    EXPECT_EQ(ShortWeekdayNames(8), "");
}

TEST(IntegerText, IsPlainDecimal) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(2024), "2024");
    EXPECT_EQ(IntegerText(-5), "-5");
}

// Leading zeros mean neither octal nor overflow, however many there are. The lowest value has no
// positive counterpart in 32 bits, so it fails if the digits are read as a positive int32_t and
// negated afterwards.
TEST(ParseInteger, AcceptsSignedDecimalWithin32Bits) {
    const std::pair<const char*, int32_t> good[] = {
        {"0", 0},
        {"2024", 2024},
        {"-45", -45},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"000000000000000000000000000012", 12},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(ParseInteger(text), value) << text;
}

// The whole text must be a number: surrounding spaces, a sign alone, a second sign or trailing
// characters are errors. The last three texts overflow, by one on either side and then beyond 64
// bits.
TEST(ParseInteger, RejectsEverythingElseWithTheTextInTheMessage) {
    const char* bad[] = {"",
                         "abc",
                         "a",
                         "12a",
                         " 12",
                         "12 ",
                         "-",
                         "+",
                         "--1",
                         "+-1",
                         "1.5",
                         "1e3",
                         "0x10",
                         "年",
                         "2147483648",
                         "-2147483649",
                         "99999999999999999999999"};
    for (const char* text : bad)
        ExpectConvertError([&] { ParseInteger(text); },
                           "'" + std::string(text) + "' is not a valid integer value");
}

// The order of the arguments does not matter, and part days are cut off: 38760.9 - 2 is 38758.9,
// giving 38758. A NaN gives 0, and a span too large for 32 bits stops at the largest value instead
// of overflowing.
TEST(WholeDaysApart, TruncatesTheSpanEitherWay) {
    EXPECT_EQ(WholeDaysApart(2, 38760.9), 38758);
    EXPECT_EQ(WholeDaysApart(38760.9, 2), 38758);
    EXPECT_EQ(WholeDaysApart(0, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(WholeDaysApart(0, 1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DayStartOf(-1.25), -1);
}

class StrictEncoder : public test::CleanServices {};

TEST_F(StrictEncoder, EncodesValidFields) {
    // 6 January 1900 is day 7, and 2:05 is 7,200,000 + 300,000 milliseconds. The doubles are
    // compared exactly, with no tolerance.
    EXPECT_EQ(EncodeDateTimeStrict(1900, 1, 6, 2, 5, 0, 0), 7 + 7500000.0 / 86400000.0);
    EXPECT_EQ(EncodeDateTimeStrict(2000, 2, 29, 0, 0, 0, 0), MakeDate(2000, 2, 29));
    EXPECT_EQ(EncodeDateTimeStrict(9999, 12, 31, 23, 59, 59, 999),
              At(9999, 12, 31, 23, 59, 59, 999));
}

// The message shows all seven fields without padding, also when only one is wrong. A field of
// 65535 is written as a question mark, while other values out of range, such as 10000 or 1000,
// appear as numbers.
TEST_F(StrictEncoder, RejectsInvalidFieldsWithTheirText) {
    using test::ExpectConvertError;
    const struct {
        uint16_t f[7];
        const char* message;
    } cases[] = {
        {{2006, 2, 29, 0, 0, 0, 0}, "''2006/2/29 0:0:0.0'' is not a valid date and time"},
        {{2006, 65535, 1, 0, 0, 0, 0}, "''2006/?/1 0:0:0.0'' is not a valid date and time"},
        {{0, 1, 1, 0, 0, 0, 0}, "''0/1/1 0:0:0.0'' is not a valid date and time"},
        {{10000, 1, 1, 0, 0, 0, 0}, "''10000/1/1 0:0:0.0'' is not a valid date and time"},
        {{2006, 1, 1, 24, 0, 0, 0}, "''2006/1/1 24:0:0.0'' is not a valid date and time"},
        {{2006, 1, 1, 0, 60, 0, 0}, "''2006/1/1 0:60:0.0'' is not a valid date and time"},
        {{2006, 1, 1, 0, 0, 60, 0}, "''2006/1/1 0:0:60.0'' is not a valid date and time"},
        {{2006, 1, 1, 0, 0, 0, 1000}, "''2006/1/1 0:0:0.1000'' is not a valid date and time"},
        {{65535, 65535, 65535, 65535, 65535, 65535, 65535},
         "''?/?/? ?:?:?.?'' is not a valid date and time"},
    };
    for (const auto& c : cases) {
        const auto& f = c.f;
        ExpectConvertError([&] { EncodeDateTimeStrict(f[0], f[1], f[2], f[3], f[4], f[5], f[6]); },
                           c.message);
    }
}

// The decimal point goes between seconds and milliseconds, so 3 and 4 become 3,4. The date is
// invalid because 2006 has no 29 February.
TEST_F(StrictEncoder, WritesTheRegionalSeparators) {
    RegionalSettings de;
    de.DateSeparator = ".";
    de.TimeSeparator = ":";
    de.DecimalPoint = ",";
    SetRegional(de);
    test::ExpectConvertError([] { EncodeDateTimeStrict(2006, 2, 29, 1, 2, 3, 4); },
                             "''2006.2.29 1:2:3,4'' is not a valid date and time");
}

} // namespace
} // namespace lunisol
