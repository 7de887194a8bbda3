#include "calendar/Festivals.h"

#include "calendar/DateCn.h"
#include "calendar/LunarYears.h"
#include "TestSupport.h"

namespace lunisol {
namespace {

using test::At;

DateSerial Lunar(int year, int month, int day, bool leap = false) {
    return LunarToGregorian({year, month, day, leap});
}

TEST(GregorianFestivalOf, ByMonthAndDayOfAnyYear) {
    const std::pair<DateSerial, const char*> cases[] = {
        {At(2024, 1, 1), " 元旦"},
        {At(1850, 1, 1, 23), " 元旦"},
        {At(2024, 7, 7), " 抗日纪念"},
        {At(2024, 7, 2), ""},
        {At(2024, 9, 8), " 国际扫肓日"},
        {At(2024, 7, 1), " 建党,香港回归"},
        {At(2051, 12, 25), " 圣诞节"},
        {At(2024, 12, 31), ""},
        {1e300, ""},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(GregorianFestivalOf(date), text) << date;
}

TEST(LunarFestivalOf, ByLunarMonthAndDay) {
    const std::pair<DateSerial, const char*> cases[] = {
        {Lunar(2024, 8, 15), " 中秋节"},
        {Lunar(2024, 8, 15) + 0.75, " 中秋节"},
        {Lunar(2024, 9, 9), " 重阳节"},
        {Lunar(2024, 1, 1), " 春节, 弥勒佛圣诞!"},
        {Lunar(2024, 7, 2), " 净宗八祖莲池法师圆寂日 "},
        {Lunar(2024, 6, 19), " 观世音菩萨成道: 此日放生、念佛，功德殊胜"},
        {Lunar(2024, 7, 29), " 地藏菩萨圣诞"},
        {Lunar(2024, 1, 2), ""},
        {At(1900, 6, 1), ""},
        {At(2101, 2, 1), ""},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(LunarFestivalOf(date), text) << date;
    EXPECT_EQ(GregorianFestivalOf(At(1900, 1, 1)), " 元旦");
}

TEST(LunarFestivalOf, ThirtiethOfTheSeventhMonth) {
    int found = 0;
    for (int year = 1901; year <= 2100; ++year) {
        if (LunarMonthDays(year, 7) != 30)
            continue;
        EXPECT_EQ(LunarFestivalOf(Lunar(year, 7, 30)), " 地藏菩萨圣诞") << year;
        ++found;
    }
    EXPECT_GT(found, 0);
}

TEST(LunarFestivalOf, NeverInALeapMonth) {
    ASSERT_EQ(LeapMonthOf(1995), 8);
    EXPECT_EQ(LunarCodeOfDate(Lunar(1995, 8, 15, true)), -815);
    EXPECT_EQ(LunarFestivalOf(Lunar(1995, 8, 15, true)), "");
    EXPECT_EQ(LunarFestivalOf(Lunar(1995, 8, 15)), " 中秋节");
}

// The eve is the last day of the twelfth month, the 29th or the 30th; the 29th of a 29-day
// month also has its own festival.
TEST(LunarFestivalOf, NewYearsEve) {
    int short12 = 0, long12 = 0;
    for (int year = 1901; year <= 2049; ++year) {
        const DateSerial newYear = Lunar(year + 1, 1, 1);
        const DateSerial eve = newYear - 1;
        if (LunarDayOfDate(eve) == 29) {
            ++short12;
            ASSERT_EQ(LunarFestivalOf(eve), " 华严菩萨圣诞, 除夕") << year;
        } else {
            ++long12;
            ASSERT_EQ(LunarDayOfDate(eve), 30);
            ASSERT_EQ(LunarFestivalOf(eve), " 除夕") << year;
            ASSERT_EQ(LunarFestivalOf(eve - 1), " 华严菩萨圣诞") << year;
        }
        ASSERT_EQ(LunarFestivalOf(eve + 0.9), LunarFestivalOf(eve));
        ASSERT_EQ(LunarFestivalOf(newYear - 2).find("除夕"), std::string::npos);
    }
    EXPECT_GT(short12, 0);
    EXPECT_GT(long12, 0);
    EXPECT_EQ(LunarFestivalOf(At(1901, 2, 18)), " 除夕");
}

} // namespace
} // namespace lunisol

namespace lunisol {
namespace {

TEST(FestivalNamesOf, OneByOneWithoutTheListsMarks) {
    using Names = std::vector<std::string>;
    const std::pair<DateSerial, Names> cases[] = {
        {LunarToGregorian({2024, 1, 1, false}), {"春节", "弥勒佛圣诞"}},
        {At(2024, 7, 1), {"建党", "香港回归"}},
        // A comma of the text itself is no list separator.
        {LunarToGregorian({2024, 6, 19, false}), {"观世音菩萨成道: 此日放生、念佛，功德殊胜"}},
        {LunarToGregorian({2024, 7, 2, false}), {"净宗八祖莲池法师圆寂日"}},
        // Gregorian first: 2025-01-28 is both 除夕 and nothing Gregorian; 1 October 2001 was 中秋.
        {At(2001, 10, 1), {"国庆节", "中秋节"}},
        {At(2024, 1, 2), {}},
    };
    for (const auto& [date, names] : cases)
        EXPECT_EQ(FestivalNamesOf(date), names) << date;
}

} // namespace
} // namespace lunisol
