#include "calendar/Sexagenary.h"
#include "calendar/SolarTerms.h"

#include "TestSupport.h"

#include <limits>

namespace lunisol {
namespace {

using test::At;

struct PillarCase {
    DateSerial date;
    PillarIndices pillars;
    const char* labels; // stem-branch pairs of year, month, day; empty: not checked
};

std::string Pair(int32_t n) { return CyclicLabel(n).substr(0, 6); } // two characters

TEST(ComputePillars, KnownDates) {
    const PillarCase cases[] = {
        {At(1900, 1, 1), {35, 12, 10}, "己亥丙子甲戌"},
        // The month turns at the moment of 小寒, 02:03:57 on 6 January 1900, not at midnight.
        {At(1900, 1, 6), {35, 12, 15}, ""},
        {At(1900, 1, 6, 12), {35, 13, 15}, ""},
        {At(2006, 1, 15), {141, 1285, 38740}, ""},
        {At(2006, 2, 4), {141, 1285, 38760}, "乙酉己丑甲子"},
        // Year and month turn together at the moment of 立春, 07:27:16.3 in 2006 (the mean year
        // had 06:01:13).
        {At(2006, 2, 4, 6, 1, 14), {141, 1285, 38760}, "乙酉己丑甲子"},
        {At(2006, 2, 4, 7, 27, 16), {141, 1285, 38760}, ""},
        {At(2006, 2, 4, 7, 27, 17), {142, 1286, 38760}, "丙戌庚寅甲子"},
        // 立春 2024 at 16:27:07: «癸卯 丙寅» would pair a 癸卯 year with 甲辰's first month.
        {At(2024, 2, 4), {159, 1501, 45334}, "癸卯乙丑戊戌"},
        {At(2024, 2, 4, 16, 27, 8), {160, 1502, 45334}, "甲辰丙寅戊戌"},
        {At(2006, 2, 4, 12), {142, 1286, 38760}, ""},
        {At(2006, 12, 31), {142, 1296, 39090}, ""},
        {At(2007, 1, 1), {142, 1296, 39091}, ""},
        {At(2024, 2, 10), {160, 1502, 45340}, "甲辰丙寅甲辰"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        PillarIndices p{-1, -1, -1};
        ComputePillars(p, c.date);
        EXPECT_EQ(p, c.pillars);
        if (*c.labels) {
            EXPECT_EQ(Pair(p.Year) + Pair(p.Month) + Pair(p.Day), c.labels);
        }
    }
}

// Every opening term of 1901-2100: the month pillar changes at its instant, on the 立春 days
// together with the year pillar. The month's branch is that of the last opening term (立春 寅,
// 惊蛰 卯, ..., 小寒 丑), and its stem follows from the year's stem as the almanacs pair them
// (甲 and 己 years open with 丙寅, 乙 and 庚 with 戊寅, ...): a month pillar that runs ahead of
// its term, or a year that lags behind its month, breaks the pairing.
TEST(ComputePillars, TheMonthTurnsAtTheInstantOfEachOpeningTerm) {
    constexpr int64_t kHour = 3600000;
    const auto paired = [](const PillarIndices& p) {
        const int32_t fromYin = static_cast<int32_t>((p.Month % 12 + 10) % 12); // 寅 = 0
        return (p.Year % 10 * 2 + 2 + fromYin) % 10 == p.Month % 10;
    };
    for (int32_t y = 1901; y <= 2100; ++y) {
        for (int32_t k = 0; k < 24; k += 2) {
            const DateSerial term = SolarTermInstant(y, k);
            const int32_t m = k / 2 + 1;
            ASSERT_EQ(SplitDate(term).Month, m) << y << " " << k;
            const int32_t before = (y - 1900) * 12 + m + 11;
            const int32_t after = before + 1;
            const int32_t yearAfter = YearCycleNumber(k < 2 ? y - 1 : y);
            const int32_t yearBefore = k == 2 ? yearAfter - 1 : yearAfter; // 立春
            const auto expect = [&](DateSerial d, bool turned, const char* what) {
                SCOPED_TRACE(std::to_string(y) + " " + std::string(SolarTermNames[k]) + " " + what);
                PillarIndices p;
                ComputePillars(p, d);
                ASSERT_EQ(p.Month, turned ? after : before);
                ASSERT_EQ(p.Year, turned ? yearAfter : yearBefore);
                ASSERT_EQ(BranchOf(p.Month), EarthlyBranches[(k / 2 + (turned ? 1 : 0)) % 12]);
                ASSERT_TRUE(paired(p)) << StemBranchOf(p.Year) << " " << StemBranchOf(p.Month);
            };
            ASSERT_NO_FATAL_FAILURE(expect(ShiftByMilliseconds(term, -1), false, "1 ms before"));
            ASSERT_NO_FATAL_FAILURE(expect(term, true, "at the instant"));
            ASSERT_NO_FATAL_FAILURE(expect(ShiftByMilliseconds(term, 1), true, "1 ms after"));
            const DateSerial day = DayStartOf(term);
            ASSERT_NO_FATAL_FAILURE(expect(day, term <= day, "at 00:00"));
            // The first moments of the day's periods: 子时 from 23:00 of the day before.
            for (int period = 0; period < 12; ++period) {
                const DateSerial start = ShiftByMilliseconds(day, (2 * period - 1) * kHour);
                ASSERT_NO_FATAL_FAILURE(expect(start, term <= start, "at a period's start"));
            }
        }
    }
}

TEST(ComputePillars, BeforeNineteenHundredOrOutsideTheRangeLeavesTheRecord) {
    for (double d : {At(1899, 12, 31, 12), At(1, 1, 1), 1e300, -1e300,
                     std::numeric_limits<double>::quiet_NaN()}) {
        PillarIndices p{7, 8, 9};
        ComputePillars(p, d);
        EXPECT_EQ(p, (PillarIndices{7, 8, 9}));
    }
    PillarIndices last;
    ComputePillars(last, At(9999, 12, 31, 23, 59));
    EXPECT_EQ(last.Year, 9999 - 1864);
}

TEST(CyclicLabel, StemBranchAndAnimal) {
    EXPECT_EQ(CyclicLabel(0), "甲子(鼠年)");
    EXPECT_EQ(CyclicLabel(36), "庚子(鼠年)");
    EXPECT_EQ(CyclicLabel(59), "癸亥(猪年)");
    EXPECT_EQ(CyclicLabel(60), CyclicLabel(0));
    // Years before 1864 count back: 1863 was 癸亥.
    EXPECT_EQ(CyclicLabel(1863 - 1864), "癸亥(猪年)");
    EXPECT_EQ(CyclicLabel(-60), CyclicLabel(0));
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(CyclicLabel(lowest),
              CyclicLabel(static_cast<int32_t>((int64_t{lowest} % 60 + 60) % 60)));
    for (int32_t n = -120; n < 120; ++n) {
        const std::string label = CyclicLabel(n);
        ASSERT_EQ(label.size(), 4u * 3u + 2u) << n; // four Chinese characters, "(" and ")"
        ASSERT_EQ(label, CyclicLabel(n + 60));
    }
}

} // namespace
} // namespace lunisol
