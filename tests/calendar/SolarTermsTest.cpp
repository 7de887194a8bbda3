#include "calendar/SolarTerms.h"

#include "calendar/DateTimeEncoder.h"
#include "TestSupport.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace lunisol {
namespace {

using test::At;

struct InstantCase {
    int year, k;
    int y, m, d, hh, mm, ss, ms;
};

void ExpectInstant(DateSerial t, const InstantCase& c) {
    EXPECT_EQ(SplitDate(t), (CivilDate{uint16_t(c.y), uint16_t(c.m), uint16_t(c.d)}));
    EXPECT_EQ(SplitTime(t),
              (TimeOfDay{uint16_t(c.hh), uint16_t(c.mm), uint16_t(c.ss), uint16_t(c.ms)}));
}

// Seconds from a Beijing-time moment to the table's term k of its year.
double SecondsOff(int k, int y, int m, int d, int hh, int mm, int ss) {
    return (SolarTermInstant(y, k) - At(y, m, d, hh, mm, ss)) * 86400;
}

TEST(SolarTermInstant, MatchesThePublishedMoments) {
    // Beijing time, as the almanacs print them.
    EXPECT_NEAR(SecondsOff(5, 2024, 3, 20, 11, 6, 25), 0, 10);    // 春分
    EXPECT_NEAR(SecondsOff(11, 2023, 6, 21, 22, 57, 49), 0, 10);  // 夏至
    EXPECT_NEAR(SecondsOff(15, 2024, 8, 22, 22, 55, 3), 0, 10);   // 处暑
    EXPECT_NEAR(SecondsOff(10, 2026, 6, 5, 23, 48, 21), 0, 10);   // 芒种
    EXPECT_NEAR(SecondsOff(23, 2017, 12, 22, 0, 27, 57), 0, 10);  // 冬至
    EXPECT_NEAR(SecondsOff(0, 2015, 1, 6, 0, 20, 32), 0, 10);     // 小寒
    EXPECT_NEAR(SecondsOff(4, 2025, 3, 5, 16, 7, 18), 0, 10);     // 惊蛰
    EXPECT_NEAR(SecondsOff(2, 2027, 2, 4, 9, 46, 18), 0, 10);     // 立春
    EXPECT_NEAR(SecondsOff(23, 2021, 12, 21, 23, 59, 19), 0, 10); // 冬至, 41 s before midnight
}

// The true moments to the second (what the ephemeris gives; milliseconds cut off).
TEST(SolarTermInstant, KnownInstants) {
    const InstantCase cases[] = {
        {1900, 0, 1900, 1, 6, 2, 3, 57, 0},   {1900, 2, 1900, 2, 4, 13, 51, 30, 0},
        {1901, 0, 1901, 1, 6, 7, 53, 23, 0},  {2006, 2, 2006, 2, 4, 7, 27, 16, 0},
        {1915, 0, 1915, 1, 6, 17, 40, 15, 0}, {2101, 23, 2101, 12, 22, 9, 38, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " term " << c.k);
        const DateSerial t = SolarTermInstant(c.year, c.k);
        const TimeOfDay time = SplitTime(t);
        ExpectInstant(ShiftByMilliseconds(t, -time.Millisecond), c);
    }
}

TEST(MeanSolarTermInstant, KnownInstants) {
    const InstantCase cases[] = {
        {1900, 0, 1900, 1, 6, 2, 5, 0, 0},      {1900, 2, 1900, 2, 4, 13, 52, 0, 0},
        {1901, 0, 1901, 1, 6, 7, 53, 45, 975},  {2006, 2, 2006, 2, 4, 6, 1, 13, 318},
        {1915, 0, 1915, 1, 6, 17, 16, 29, 620},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " term " << c.k);
        ExpectInstant(MeanSolarTermInstant(c.year, c.k), c);
    }
    EXPECT_EQ(MeanSolarTermInstant(1900, 0), 7 + 7500000.0 / 86400000.0);
    EXPECT_EQ(MeanSolarTermInstant(2006, 2), 38752.250848587966);
}

TEST(MeanSolarTermInstant, HalfMillisecondsGoToTheEvenNeighbour) {
    const DateSerial epoch = MeanSolarTermInstant(1900, 0);
    // S = 473353889620.5 for (1915, 0) and 157784629873.5 for (1905, 0).
    EXPECT_EQ(MeanSolarTermInstant(1915, 0), ShiftByMilliseconds(epoch, 473353889620));
    EXPECT_EQ(MeanSolarTermInstant(1905, 0), ShiftByMilliseconds(epoch, 157784629874));
}

TEST(SolarTermInstant, OutOfRangeArgumentsGiveZero) {
    for (auto instant : {&SolarTermInstant, &MeanSolarTermInstant}) {
        EXPECT_EQ(instant(2024, -1), 0);
        EXPECT_EQ(instant(2024, 24), 0);
        EXPECT_EQ(instant(0, 0), 0);
        EXPECT_EQ(instant(10000, 0), 0);
        EXPECT_EQ(instant(std::numeric_limits<int32_t>::min(), 0), 0);
        EXPECT_EQ(instant(std::numeric_limits<int32_t>::max(), 0), 0);
        EXPECT_LT(instant(1, 0), 0); // long before the epoch, but a date all the same
        EXPECT_EQ(SplitDate(instant(9999, 23)).Year, 9999);
    }
}

// The mean instant by its definition: minutes after the epoch plus whole tropical years, formed
// in extended precision and rounded half to even; outside the ephemeris' years it is the answer.
TEST(MeanSolarTermInstant, EveryYearMatchesItsDefinition) {
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    const DateSerial epoch = EncodeDateTimeStrict(1900, 1, 6, 2, 5, 0, 0);
    for (int year = 1; year <= 9999; ++year) {
        const bool outside = year < kFirstTrueTermYear || year > kLastTrueTermYear;
        for (int k = 0; k < 24; ++k) {
            const long double s = (year - 1900) * 31556925974.7L + SolarTermOffsets[k] * 60000.0L;
            const auto ms = static_cast<int64_t>(std::nearbyint(static_cast<double>(s)));
            ASSERT_EQ(MeanSolarTermInstant(year, k), ShiftByMilliseconds(epoch, ms))
                << year << " " << k;
            if (outside) {
                ASSERT_EQ(SolarTermInstant(year, k), MeanSolarTermInstant(year, k))
                    << year << " " << k;
            }
        }
    }
}

// The mean year drifts from the sky by minutes around 1900 and hours around 2100, never by
// more: a term in the wrong slot of the table would be fifteen days away.
TEST(SolarTermInstant, TrueMomentsStayNearTheMeanOnes) {
    double widest = 0;
    for (int year = kFirstTrueTermYear; year <= kLastTrueTermYear; ++year)
        for (int k = 0; k < 24; ++k) {
            const double hours = (SolarTermInstant(year, k) - MeanSolarTermInstant(year, k)) * 24;
            ASSERT_LT(std::abs(hours), 4) << year << " " << k;
            widest = std::max(widest, std::abs(hours));
        }
    EXPECT_GT(widest, 1); // they do differ
    EXPECT_LT(std::abs(SolarTermInstant(1900, 0) - MeanSolarTermInstant(1900, 0)) * 24, 0.1);
}

TEST(SolarTermInstant, EachTermFallsInItsMonth) {
    for (int year = kFirstTrueTermYear; year <= kLastTrueTermYear; ++year) {
        for (int k = 0; k < 24; ++k) {
            ASSERT_EQ(GregorianYearOf(SolarTermInstant(year, k)), year) << year << " " << k;
            ASSERT_EQ(GregorianMonthOf(SolarTermInstant(year, k)), k / 2 + 1) << year << " " << k;
            if (k > 0) {
                ASSERT_GT(SolarTermInstant(year, k), SolarTermInstant(year, k - 1))
                    << year << " " << k;
            }
        }
        const uint16_t springDay = SplitDate(SolarTermInstant(year, 2)).Day;
        EXPECT_TRUE(springDay >= 3 && springDay <= 5) << year;
    }
}

TEST(SolarTermNameOfDate, NamesTheTermOfTheDay) {
    const std::pair<DateSerial, const char*> cases[] = {
        {At(2006, 2, 4), "立春"},
        {At(2006, 2, 4, 23, 59), "立春"},
        {At(2006, 2, 3), ""},
        {At(1900, 1, 6), "小寒"},
        {At(2006, 3, 6), "惊蛰"},
        {At(2024, 3, 20), "春分"},
        {At(2024, 12, 21), "冬至"},
        {At(2024, 12, 22), ""},
        // Near midnight, where the mean year put them on the wrong day.
        {At(2023, 6, 21), "夏至"},
        {At(2023, 6, 22), ""},
        {At(2026, 6, 5), "芒种"},
        {At(2026, 6, 6), ""},
        {At(2024, 8, 22), "处暑"},
        {At(2024, 8, 23), ""},
        {At(2017, 12, 22), "冬至"},
        {At(2017, 12, 21), ""},
        {At(2021, 12, 21, 23, 59), "冬至"},
        {At(2021, 12, 22), ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {1e300, ""},
    };
    for (const auto& [date, name] : cases)
        EXPECT_EQ(SolarTermNameOfDate(date), name) << date;
}

TEST(SolarTermNameOfDate, TwentyFourTermsEveryYear) {
    for (int year : {1900, 1901, 1984, 2024, 2050, 2101}) {
        int terms = 0;
        for (DateSerial d = MakeDate(year, 1, 1); d <= MakeDate(year, 12, 31); ++d)
            terms += !SolarTermNameOfDate(d).empty();
        EXPECT_EQ(terms, 24) << year;
    }
}

} // namespace
} // namespace lunisol
