/*
 * Checks the words that describe how an event repeats, by two routes that both end in
 * ParseEventFile and RepeatText. One writes an Event out as file text and reads it back, so the
 * words depend on what survives the round trip. The other parses hand-written calendar lines with
 * rules in forms that other programs use.
 */
#include "texts/RepeatText.h"

#include "events/EventsTestSupport.h"

#include <gtest/gtest.h>

namespace lunisol::events {
namespace {

// The caller's lines go straight before END:VEVENT, so the last of them must end with its own
// CRLF.
std::string Calendar(const std::string& lines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//T//EN\r\nBEGIN:VEVENT\r\nUID:u\r\n"
           "DTSTAMP:20240101T000000Z\r\nSUMMARY:x\r\n" +
           lines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The words for each kind of repetition, as the editor writes it and as other clients do.
TEST(RepeatText, EachKindInWords) {
    const auto written = [](EventDate date, Repeat repeat, std::vector<int32_t> days = {},
                            bool both = false) {
        Event e;
        e.Title = "t";
        e.Date = date;
        e.Repetition = repeat;
        e.MonthDays = std::move(days);
        e.LeapAndRegular = both;
        const EventFileContent file = ParseEventFile(NewEventFileText(e, "u", 0));
        EXPECT_EQ(file.Events.size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty list has to be caught here before front()
        // is called on it.
        return file.Events.empty() ? std::string() : RepeatText(file.Events.front());
    };
    EXPECT_EQ(written({true, 1960, 8, 15, false}, Repeat::YearlyLunar), "每年农历八月十五");
    EXPECT_EQ(written({true, 1990, 1, 1, false}, Repeat::YearlyLunar), "每年农历正月初一");
    EXPECT_EQ(written({true, 2020, 4, 10, true}, Repeat::YearlyLunar), "每年农历闰四月初十");
    // Same date as above, but with LeapAndRegular set the words name both the fourth month and its
    // leap month.
    EXPECT_EQ(written({true, 2020, 4, 10, true}, Repeat::YearlyLunar, {}, true),
              "每年农历四月、闰四月初十");
    EXPECT_EQ(written({false, 1990, 3, 8, false}, Repeat::YearlyGregorian), "每年公历3月8日");
    EXPECT_EQ(written({true, 2024, 1, 1, false}, Repeat::MonthlyLunar, {1, 15}),
              "每月农历初一、十五");
    EXPECT_EQ(written({false, 2025, 5, 1, false}, Repeat::None), "一次");
    EXPECT_EQ(written({true, 2025, 12, 30, false}, Repeat::None), "一次");

    const auto other = [](const std::string& lines) {
        const EventFileContent file = ParseEventFile(Calendar(lines));
        EXPECT_EQ(file.Events.size(), 1u) << lines;
        return file.Events.empty() ? std::string() : RepeatText(file.Events.front());
    };
    // Apple's calendar: a standard RRULE by the Chinese calendar.
    EXPECT_EQ(other("DTSTART;VALUE=DATE:20131025\r\nRRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=9L;"
                    "BYMONTHDAY=10;SKIP=FORWARD\r\n"),
              "每年农历闰九月初十");
    // The rule gives no day, so it comes from DTSTART: 10 February 2024 is 正月初一.
    EXPECT_EQ(other("DTSTART;VALUE=DATE:20240210\r\nRRULE:RSCALE=CHINESE;FREQ=MONTHLY\r\n"),
              "每月农历初一");
    EXPECT_EQ(other("DTSTART;VALUE=DATE:20240210\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"),
              "按公历规则重复");
    // DTSTART counts as a date too: one plus the two in RDATE makes 3.
    EXPECT_EQ(other("DTSTART;VALUE=DATE:20240210\r\nRDATE;VALUE=DATE:20240301,20240401\r\n"),
              "共 3 个日期");
}

} // namespace
} // namespace lunisol::events
