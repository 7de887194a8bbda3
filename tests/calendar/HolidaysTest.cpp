#include "calendar/Holidays.h"

#include "TestSupport.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace lunisol {
namespace {

using test::At;

constexpr HolidayKind Off = HolidayKind::Off;
constexpr HolidayKind Work = HolidayKind::Work;

constexpr int kSunday = 1;
constexpr int kSaturday = 7;

TEST(Holidays, AsTheNoticesSetThem) {
    const HolidaySet set;
    for (int day = 10; day <= 17; ++day)
        EXPECT_EQ(set.MarkOf(At(2024, 2, day)), (HolidayMark{Off, "春节"})) << "2024-02-" << day;
    for (int day = 1; day <= 8; ++day)
        EXPECT_EQ(set.MarkOf(At(2025, 10, day)), (HolidayMark{Off, "国庆节、中秋节"}))
            << "2025-10-" << day;

    const struct {
        DateSerial d;
        int weekday;
        const char* name;
    } workingWeekends[] = {
        {At(2024, 2, 4), kSunday, "春节"},
        {At(2024, 2, 18), kSunday, "春节"},
        {At(2025, 9, 28), kSunday, "国庆节、中秋节"},
        {At(2025, 10, 11), kSaturday, "国庆节、中秋节"},
        {At(2026, 1, 4), kSunday, "元旦"},
        {At(2027, 1, 31), kSunday, "春节"},
        {At(2027, 2, 14), kSunday, "春节"},
        {At(2027, 10, 9), kSaturday, "国庆节"},
    };
    for (const auto& c : workingWeekends) {
        EXPECT_EQ(WeekdayOf(c.d), c.weekday) << c.d;
        EXPECT_EQ(set.MarkOf(c.d), (HolidayMark{Work, c.name})) << c.d;
        // Any time of the day has the day's mark.
        EXPECT_EQ(set.MarkOf(c.d + 0.999), set.MarkOf(c.d)) << c.d;
    }

    EXPECT_EQ(set.MarkOf(At(2027, 2, 5)), (HolidayMark{Off, "春节"}));
    EXPECT_EQ(set.MarkOf(At(2027, 9, 15)), (HolidayMark{Off, "中秋节"}));

    // Ordinary days on both sides of the holidays carry no mark, weekends included.
    for (const DateSerial d : {At(2024, 3, 9), At(2024, 2, 3), At(2024, 2, 9), At(2024, 2, 19),
                               At(2025, 10, 9), At(2025, 10, 12)}) {
        EXPECT_EQ(set.MarkOf(d), std::nullopt) << d;
    }
    EXPECT_EQ(WeekdayOf(At(2024, 3, 9)), kSaturday);
}

TEST(Holidays, NothingBeforeTheFirstNoticeNorOutsideTheDates) {
    const HolidaySet set;
    for (DateSerial d = At(1901, 1, 1); d < At(2006, 12, 30); ++d)
        ASSERT_EQ(set.MarkOf(d), std::nullopt) << d;
    EXPECT_EQ(set.MarkOf(At(2006, 12, 30)), (HolidayMark{Work, "元旦"}));
    EXPECT_EQ(set.MarkOf(At(2028, 1, 1)), std::nullopt);
    EXPECT_EQ(set.LastYear(), 2027);
    for (const double d :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1e300,
          1e300, -693594.0, 2958466.0})
        EXPECT_EQ(set.MarkOf(d), std::nullopt) << d;
}

TEST(Holidays, DisplayNames) {
    const struct {
        const char* notice;
        const char* shown;
    } cases[] = {
        {"“五一”", "劳动节"},
        {"“五一”国际劳动节", "劳动节"},
        {"“十一”", "国庆节"},
        {"抗日战争暨世界反法西斯战争胜利70周年纪念日", "抗战胜利70周年纪念日"},
        {"中秋节、国庆节", "中秋节、国庆节"},
        {"国庆节、中秋节", "国庆节、中秋节"},
        {"春节", "春节"},
        {"五一", "五一"}, // only the notices' own words change
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayHolidayName(c.notice), c.shown) << c.notice;

    const HolidaySet set;
    EXPECT_EQ(set.MarkOf(At(2007, 5, 1)), (HolidayMark{Off, "劳动节"}));
    EXPECT_EQ(set.MarkOf(At(2008, 5, 1)), (HolidayMark{Off, "劳动节"}));
    EXPECT_EQ(set.MarkOf(At(2007, 9, 29)), (HolidayMark{Work, "国庆节"}));
    EXPECT_EQ(set.MarkOf(At(2015, 9, 3)), (HolidayMark{Off, "抗战胜利70周年纪念日"}));
    EXPECT_EQ(set.MarkOf(At(2023, 9, 29)), (HolidayMark{Off, "中秋节、国庆节"}));
}

// The compiled-in table holds every row of the data file, and nothing else.
TEST(Holidays, BuiltInTableIsTheDataFile) {
    std::ifstream in(LUNISOL_HOLIDAY_DATA, std::ios::binary);
    ASSERT_TRUE(in) << LUNISOL_HOLIDAY_DATA;
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    const HolidayFileContent file = ParseHolidayFile("holidays-cn.csv", content);
    EXPECT_TRUE(file.Errors.empty());
    ASSERT_EQ(file.Rows.size(), 712u);
    const HolidaySet set;
    EXPECT_EQ(set.Size(), file.Rows.size());
    for (const HolidayRow& row : file.Rows) {
        EXPECT_EQ(set.MarkOf(row.Day),
                  (HolidayMark{row.Off ? Off : Work, DisplayHolidayName(row.Name)}))
            << "line " << row.Line;
        // A make-up working day replaces a weekend day; the one exception is the Monday
        // after the 2020 Spring Festival, whose holiday was extended to the Sunday before.
        if (!row.Off && row.Day != At(2020, 2, 3)) {
            const int weekday = WeekdayOf(row.Day);
            EXPECT_TRUE(weekday == kSaturday || weekday == kSunday) << "line " << row.Line;
        }
    }
}

TEST(Holidays, AddedRowsReplaceAndExtend) {
    HolidaySet set;
    const size_t builtIn = set.Size();
    std::vector<HolidayRow> rows(2);
    rows[0] = {static_cast<int32_t>(At(2026, 1, 4)), true, "“十一”", 2, ""};
    rows[1] = {static_cast<int32_t>(At(2028, 1, 1)), true, "元旦", 3, ""};
    set.Add(rows);
    EXPECT_EQ(set.MarkOf(At(2026, 1, 4)), (HolidayMark{Off, "国庆节"}));
    EXPECT_EQ(set.MarkOf(At(2028, 1, 1)), (HolidayMark{Off, "元旦"}));
    EXPECT_EQ(set.MarkOf(At(2026, 1, 3)), (HolidayMark{Off, "元旦"}));
    EXPECT_EQ(set.Size(), builtIn + 1);
    EXPECT_EQ(set.LastYear(), 2028);

    // A later file wins over what the set already holds.
    rows.resize(1);
    rows[0].Off = false;
    rows[0].Name = "试";
    set.Add(rows);
    EXPECT_EQ(set.MarkOf(At(2026, 1, 4)), (HolidayMark{Work, "试"}));
    EXPECT_EQ(set.Size(), builtIn + 1);

    // Days that no file can name are left out, and the lookups stay as they were.
    rows.resize(3);
    rows[0].Day = std::numeric_limits<int32_t>::min();
    rows[1].Day = std::numeric_limits<int32_t>::max();
    rows[2].Day = static_cast<int32_t>(At(2101, 1, 1));
    set.Add(rows);
    EXPECT_EQ(set.Size(), builtIn + 1);
    EXPECT_EQ(set.LastYear(), 2028);
    EXPECT_EQ(set.MarkOf(At(2101, 1, 1)), std::nullopt);
    EXPECT_EQ(set.MarkOf(At(2026, 1, 4)), (HolidayMark{Work, "试"}));
}

} // namespace
} // namespace lunisol
