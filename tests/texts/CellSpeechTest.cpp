#include "texts/CellSpeech.h"

#include "calendar/DateCn.h"
#include "TestSupport.h"

#include <cmath>

namespace lunisol {
namespace {

using test::At;

struct SpokenCase {
    const char* what;
    DateSerial day;
    bool today, selected;
    const char* expected;
};

TEST(SpokenDay, SaysTheWholeDayFromTheValues) {
    const SpokenCase cases[] = {
        {"new year: lunar date, both festivals, the day off", At(2024, 2, 10), false, false,
         "2024年2月10日 星期六，农历正月初一，春节，弥勒佛圣诞，春节 放假"},
        {"term day on a make-up working Sunday", At(2024, 2, 4), false, false,
         "2024年2月4日 星期日，农历蜡月廿五，立春，春节 调休上班"},
        {"first day of a leap month", At(2023, 3, 22), false, false,
         "2023年3月22日 星期三，农历闰二月初一"},
        {"day in a leap month", At(2023, 4, 5), false, false,
         "2023年4月5日 星期三，农历闰二月十五，清明，清明节 放假"},
        {"Gregorian festival with two names, then none from the lunar list", At(2024, 7, 1), false,
         false, "2024年7月1日 星期一，农历五月廿六，建党，香港回归"},
        {"Gregorian and lunar festivals in that order", At(2024, 2, 14), false, false,
         "2024年2月14日 星期三，农历正月初五，情人节，春节 放假"},
        {"eve on the 29th after the day's own festival", At(2025, 1, 28), false, false,
         "2025年1月28日 星期二，农历蜡月廿九，华严菩萨圣诞，除夕，春节 放假"},
        {"a festival row that ends in a blank", At(2024, 8, 5), false, false,
         "2024年8月5日 星期一，农历七月初二，净宗八祖莲池法师圆寂日"},
        {"a festival row that ends in a full stop", At(2024, 8, 18), false, false,
         "2024年8月18日 星期日，农历七月十五，盂兰盆节(中元节)。供佛敬僧及超度先亡的节日"},
        {"today and selected come last", At(2024, 3, 9, 23, 30), true, true,
         "2024年3月9日 星期六，农历正月廿九，今天，已选中"},
        {"selected alone", At(2024, 3, 10), false, true,
         "2024年3月10日 星期日，农历二月初一，已选中"},
        {"after the lunar tables: the Gregorian parts", At(2101, 1, 1), true, false,
         "2101年1月1日 星期六，今天"},
        {"before the lunar tables: the Gregorian parts", At(1900, 12, 31), false, true,
         "1900年12月31日 星期一，已选中"},
        {"the first day of the tables", At(1901, 1, 1), false, false,
         "1901年1月1日 星期二，农历冬月十一，元旦"},
    };
    for (const SpokenCase& c : cases)
        EXPECT_EQ(SpokenDay(*CalendarDay::Of(c.day), c.today, c.selected), c.expected) << c.what;
    // A note on the selection comes after everything else.
    EXPECT_EQ(SpokenDay(*CalendarDay::OfDate(2024, 3, 10), false, true, "23点后属次日子时"),
              "2024年3月10日 星期日，农历二月初一，已选中，23点后属次日子时");
}

TEST(SpokenDay, OutsideTheDateRangeSaysNothing) {
    for (const CalendarDay d : {CalendarDay{kFirstDay - 1}, CalendarDay{kLastDay + 1},
                                CalendarDay{INT32_MIN}, CalendarDay{INT32_MAX}})
        EXPECT_EQ(SpokenDay(d, true, true), "") << d.Number();
    EXPECT_EQ(SpokenDay(CalendarDay{kFirstDay}, false, false), "1年1月1日 星期一");
    EXPECT_EQ(SpokenDay(CalendarDay{kLastDay}, false, false), "9999年12月31日 星期五");
}

// Every day of the tables: no mark that a reader would pronounce as noise, and a name that
// starts with its own date.
TEST(SpokenDay, EveryDayOfTheTablesReadsCleanly) {
    for (CalendarDay d = kFirstLunarTableDay; d <= kLastLunarTableDay; ++d) {
        const std::string spoken = SpokenDay(d, false, false);
        const CivilDate date = d.Date();
        ASSERT_TRUE(spoken.starts_with(std::to_string(date.Year) + "年" +
                                       std::to_string(date.Month) + "月" +
                                       std::to_string(date.Day) + "日 星期"))
            << spoken;
        ASSERT_NE(spoken.find("，农历"), std::string::npos) << spoken;
        for (const char* noise : {"!", ",", "`", "  ", " ，", "，，", "， "})
            ASSERT_EQ(spoken.find(noise), std::string::npos) << spoken;
        ASSERT_FALSE(spoken.ends_with("，") || spoken.ends_with(" ")) << spoken;
    }
}

TEST(SpokenPillars, YearMonthAndDayAtTheStartOfTheDay) {
    EXPECT_EQ(SpokenPillars(At(2024, 2, 10, 18)), "甲辰年 丙寅月 甲辰日");
    // 立春 2024 comes at 16:27: at the start of the day neither the year nor the month has
    // turned.
    EXPECT_EQ(SpokenPillars(At(2024, 2, 4, 20)), "癸卯年 乙丑月 戊戌日");
    EXPECT_EQ(SpokenPillars(At(2024, 2, 5)), "甲辰年 丙寅月 己亥日");
    EXPECT_EQ(SpokenPillars(At(2101, 1, 1)), "");
    EXPECT_EQ(SpokenPillars(At(1900, 12, 31)), "");
    EXPECT_EQ(SpokenPillars(std::nan("")), "");
}

TEST(SpokenDescription, ThePillarsAndOnTheFirstOfTheTwelfthMonthItsName) {
    const struct {
        DateSerial day;
        const char* expected;
    } cases[] = {
        {At(2024, 1, 11, 9), "癸卯年 乙丑月 甲戌日，蜡月，即腊月"}, // 蜡月初一
        {At(2024, 1, 12), "癸卯年 乙丑月 乙亥日"},                  // 蜡月初二
        {At(2024, 2, 10), "甲辰年 丙寅月 甲辰日"},                  // 正月初一
        {At(2023, 12, 13), "癸卯年 甲子月 乙巳日"},                 // 冬月初一
        {At(2101, 1, 1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenDescription(*CalendarDay::Of(c.day)), c.expected) << c.expected;
}

} // namespace
} // namespace lunisol
