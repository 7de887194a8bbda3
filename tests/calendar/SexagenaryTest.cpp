#include "calendar/Sexagenary.h"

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
        {At(1900, 1, 6), {35, 13, 15}, ""}, // the month turns on the day of 小寒
        {At(2006, 1, 15), {141, 1285, 38740}, ""},
        {At(2006, 2, 4), {141, 1286, 38760}, "乙酉庚寅甲子"},
        // The year turns at the moment of 立春, 07:27:16.3 in 2006 (the mean year had 06:01:13).
        {At(2006, 2, 4, 6, 1, 14), {141, 1286, 38760}, "乙酉庚寅甲子"},
        {At(2006, 2, 4, 7, 27, 16), {141, 1286, 38760}, ""},
        {At(2006, 2, 4, 7, 27, 17), {142, 1286, 38760}, "丙戌庚寅甲子"},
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
    EXPECT_EQ(CyclicLabel(lowest), CyclicLabel(static_cast<int32_t>((int64_t{lowest} % 60 + 60) % 60)));
    for (int32_t n = -120; n < 120; ++n) {
        const std::string label = CyclicLabel(n);
        ASSERT_EQ(label.size(), 4u * 3u + 2u) << n; // four Chinese characters, "(" and ")"
        ASSERT_EQ(label, CyclicLabel(n + 60));
    }
}

} // namespace
} // namespace lunisol
