#include "calendar/SolarTerms.h"

#include "calendar/DateTimeEncoder.h"
#include "TestSupport.h"

#include <cfenv>
#include <limits>

namespace lunisol {
namespace {

using test::At;

struct InstantCase {
    int year, k;
    int y, m, d, hh, mm, ss, ms;
};

TEST(SolarTermInstant, KnownInstants) {
    const InstantCase cases[] = {
        {1900, 0, 1900, 1, 6, 2, 5, 0, 0},     {1900, 2, 1900, 2, 4, 13, 52, 0, 0},
        {1901, 0, 1901, 1, 6, 7, 53, 45, 975}, {2006, 2, 2006, 2, 4, 6, 1, 13, 318},
        {1915, 0, 1915, 1, 6, 17, 16, 29, 620},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " term " << c.k);
        const DateSerial t = SolarTermInstant(c.year, c.k);
        EXPECT_EQ(SplitDate(t), (CivilDate{uint16_t(c.y), uint16_t(c.m), uint16_t(c.d)}));
        EXPECT_EQ(SplitTime(t), (TimeOfDay{uint16_t(c.hh), uint16_t(c.mm), uint16_t(c.ss), uint16_t(c.ms)}));
    }
    EXPECT_EQ(SolarTermInstant(1900, 0), 7 + 7500000.0 / 86400000.0);
    EXPECT_EQ(SolarTermInstant(2006, 2), 38752.250848587966);
}

TEST(SolarTermInstant, HalfMillisecondsGoToTheEvenNeighbour) {
    const DateSerial epoch = SolarTermInstant(1900, 0);
    // S = 473353889620.5 for (1915, 0) and 157784629873.5 for (1905, 0).
    EXPECT_EQ(SolarTermInstant(1915, 0), ShiftByMilliseconds(epoch, 473353889620));
    EXPECT_EQ(SolarTermInstant(1905, 0), ShiftByMilliseconds(epoch, 157784629874));
}

TEST(SolarTermInstant, OutOfRangeArgumentsGiveZero) {
    EXPECT_EQ(SolarTermInstant(2024, -1), 0);
    EXPECT_EQ(SolarTermInstant(2024, 24), 0);
    EXPECT_EQ(SolarTermInstant(0, 0), 0);
    EXPECT_EQ(SolarTermInstant(10000, 0), 0);
    EXPECT_EQ(SolarTermInstant(std::numeric_limits<int32_t>::min(), 0), 0);
    EXPECT_LT(SolarTermInstant(1, 0), 0); // long before the epoch, but a date all the same
    EXPECT_EQ(SplitDate(SolarTermInstant(9999, 23)).Year, 9999);
}

// The instant by its definition: minutes after the epoch plus whole tropical years, formed in
// extended precision and rounded half to even, against the precomputed years and the rest.
TEST(SolarTermInstant, EveryYearMatchesItsDefinition) {
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    const DateSerial epoch = EncodeDateTimeStrict(1900, 1, 6, 2, 5, 0, 0);
    for (int year = 1; year <= 9999; ++year) {
        for (int k = 0; k < 24; ++k) {
            const long double s = (year - 1900) * 31556925974.7L + SolarTermOffsets[k] * 60000.0L;
            const auto ms = static_cast<int64_t>(std::nearbyint(static_cast<double>(s)));
            ASSERT_EQ(SolarTermInstant(year, k), ShiftByMilliseconds(epoch, ms)) << year << " " << k;
        }
    }
}

TEST(SolarTermInstant, EachTermFallsInItsMonth) {
    for (int year = 1900; year <= 2100; ++year) {
        for (int k = 0; k < 24; ++k)
            ASSERT_EQ(GregorianMonthOf(SolarTermInstant(year, k)), k / 2 + 1) << year << " " << k;
        const uint16_t springDay = SplitDate(SolarTermInstant(year, 2)).Day;
        EXPECT_TRUE(springDay >= 3 && springDay <= 5) << year;
    }
}

TEST(SolarTermNameOfDate, NamesTheTermOfTheDay) {
    const std::pair<DateSerial, const char*> cases[] = {
        {At(2006, 2, 4), "立春"},         {At(2006, 2, 4, 23, 59), "立春"},
        {At(2006, 2, 3), ""},             {At(1900, 1, 6), "小寒"},
        {At(2006, 3, 6), "惊蛰"},         {At(2024, 3, 20), "春分"},
        {At(2024, 12, 21), "冬至"},       {At(2024, 12, 22), ""},
        {std::numeric_limits<double>::quiet_NaN(), ""}, {1e300, ""},
    };
    for (const auto& [date, name] : cases)
        EXPECT_EQ(SolarTermNameOfDate(date), name) << date;
}

TEST(SolarTermNameOfDate, TwentyFourTermsEveryYear) {
    for (int year : {1901, 1984, 2024, 2050}) {
        int terms = 0;
        for (DateSerial d = MakeDate(year, 1, 1); d <= MakeDate(year, 12, 31); ++d)
            terms += !SolarTermNameOfDate(d).empty();
        EXPECT_EQ(terms, 24) << year;
    }
}

} // namespace
} // namespace lunisol
