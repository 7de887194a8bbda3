/*
 * Checks the wording of reminders for events and for make-up working days, each with a short
 * summary and a body that gives the dates. The distance from today appears in the body for events,
 * but in the summary for working days. Today is passed in as the second date wherever a text
 * depends on it, so the expected strings stay the same whenever the tests run.
 */
#include "texts/ReminderTexts.h"

#include "events/EventsTestSupport.h"

#include <gtest/gtest.h>

namespace lunisol::events {
namespace {

using test::MothersBirthday;

TEST(ReminderTexts, BodyAndYearsCounted) {
    EXPECT_EQ(
        ReminderBody(*CalendarDay::OfDate(2027, 9, 15), *CalendarDay::OfDate(2027, 9, 14), false),
        "明天 · 农历八月十五 · 2027年9月15日");
    // The flag puts 已错过 in front; the distance still comes from the two dates, 18 − 15 = 3 days
    // ago.
    EXPECT_EQ(
        ReminderBody(*CalendarDay::OfDate(2027, 9, 15), *CalendarDay::OfDate(2027, 9, 18), true),
        "已错过 · 3 天前 · 农历八月十五 · 2027年9月15日");
    EXPECT_EQ(
        ReminderBody(*CalendarDay::OfDate(2023, 3, 22), *CalendarDay::OfDate(2023, 3, 22), false),
        "今天 · 农历闰二月初一 · 2023年3月22日");
    EXPECT_EQ(DistanceText(*CalendarDay::OfDate(2027, 1, 3), *CalendarDay::OfDate(2027, 1, 1)),
              "后天");
    EXPECT_EQ(DistanceText(*CalendarDay::OfDate(2027, 1, 11), *CalendarDay::OfDate(2027, 1, 1)),
              "10 天后");
    // The lunar part is left out here, and the body goes straight from the distance to the
    // Gregorian date.
    EXPECT_EQ(
        ReminderBody(*CalendarDay::OfDate(2101, 1, 1), *CalendarDay::OfDate(2100, 12, 31), false),
        "明天 · 2101年1月1日");

    const EventRecord mum = MothersBirthday();
    // Round ages take the 大寿 form, as here at 70 and below at 100, while 65 is a plain number. On
    // the start day itself the count is zero and no number is said.
    EXPECT_EQ(ReminderSummary(mum, *CalendarDay::OfDate(2027, 9, 15)), "妈妈 七十大寿");
    EXPECT_EQ(ReminderSummary(mum, *CalendarDay::OfDate(2022, 9, 10)), "妈妈 65 岁生日");
    EXPECT_EQ(ReminderSummary(mum, *CalendarDay::OfDate(2057, 9, 13)), "妈妈 一百大寿");
    EXPECT_EQ(ReminderSummary(mum, mum.Start), "妈妈生日");
    // A lunar birthday early in a Gregorian year counts lunar years, not Gregorian ones.
    EventRecord early = mum;
    early.Start = *CalendarDay::OfDate(1990, 1, 20); // lunar 1989, 十二月廿四
    // Only Start differs from the record above, so the count must run from it: 2026 − 1989 = 37.
    EXPECT_EQ(YearsCounted(early, *CalendarDay::OfDate(2027, 1, 30)), 37); // lunar 2026, 十二月廿三
    EventRecord wedding = mum;
    wedding.Model.Title = "结婚";
    wedding.Model.Repetition = Repeat::YearlyGregorian;
    wedding.Model.Count = YearCount::Anniversary;
    wedding.Start = *CalendarDay::OfDate(2024, 5, 20);
    EXPECT_EQ(ReminderSummary(wedding, *CalendarDay::OfDate(2027, 5, 20)), "第 3 个结婚纪念日");
    // A title that already ends in 纪念日 must not get the word twice, so both titles give the same
    // summary.
    wedding.Model.Title = "结婚纪念日";
    EXPECT_EQ(ReminderSummary(wedding, *CalendarDay::OfDate(2027, 5, 20)), "第 3 个结婚纪念日");
    wedding.Model.Count = YearCount::None;
    EXPECT_EQ(ReminderSummary(wedding, *CalendarDay::OfDate(2027, 5, 20)), "结婚纪念日");
}

// A make-up working day told the evening before, and late on the day itself: the holiday
// named, «明天» said once, the dates in the body.
TEST(ReminderTexts, AMakeUpWorkingDay) {
    EXPECT_EQ(WorkdayReminderSummary(*CalendarDay::OfDate(2027, 2, 14),
                                     *CalendarDay::OfDate(2027, 2, 13)),
              "明天（周日）春节调休上班");
    EXPECT_EQ(WorkdayReminderSummary(*CalendarDay::OfDate(2027, 2, 14),
                                     *CalendarDay::OfDate(2027, 2, 14)),
              "今天（周日）春节调休上班");
    // A holiday with two names is quoted whole.
    EXPECT_EQ(WorkdayReminderSummary(*CalendarDay::OfDate(2025, 10, 11),
                                     *CalendarDay::OfDate(2025, 10, 10)),
              "明天（周六）国庆节、中秋节调休上班");
    EXPECT_EQ(WorkdayReminderBody(*CalendarDay::OfDate(2027, 2, 14), false),
              "农历正月初九 · 2027年2月14日");
    // Being missed adds only the prefix; unlike an event's body, this one gives no distance.
    EXPECT_EQ(WorkdayReminderBody(*CalendarDay::OfDate(2027, 2, 14), true),
              "已错过 · 农历正月初九 · 2027年2月14日");
    // A day that no notice makes a working day (data changed since) says no holiday.
    EXPECT_EQ(WorkdayReminderSummary(*CalendarDay::OfDate(2027, 2, 21),
                                     *CalendarDay::OfDate(2027, 2, 20)),
              "明天（周日）调休上班");
}

} // namespace
} // namespace lunisol::events
