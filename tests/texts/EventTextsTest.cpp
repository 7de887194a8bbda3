// The events' texts on their own, without a window: the hint, the spoken name and the tray for
// a day, the lines of 提醒列表…, and the editor's choices and preview.
#include "texts/EditorTexts.h"
#include "texts/EventListRows.h"
#include "texts/EventTexts.h"

#include "ChineseMessages.h"
#include "events/EventsTestSupport.h"
#include "texts/TrayTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lunisol {
namespace {

events::EventRecord Written(const events::Event& e, const std::string& uid) {
    return events::ParseEventFile(events::NewEventFileText(e, uid, 1797206400),
                                  "/f/" + uid + ".ics")
        .Events.at(0);
}

events::Event LunarBirthday() {
    events::Event e;
    e.Title = "妈妈生日";
    e.Date = {true, 1957, 8, 15, false};
    e.Repetition = events::Repeat::YearlyLunar;
    return e;
}

// Another client's event with a start at a time of day (floating: the same in every zone).
events::EventRecord Timed(const std::string& uid, const std::string& title,
                          const std::string& times) {
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
        "DTSTAMP:20270101T000000Z\r\nUID:" +
        uid + "\r\nSUMMARY:" + title + "\r\n" + times + "END:VEVENT\r\nEND:VCALENDAR\r\n";
    return events::ParseEventFile(text, "/f/" + uid + ".ics").Events.at(0);
}

// All-day events first as given, then each timed one by its start: in the hint, the cell's
// spoken name and the tray alike.
TEST(EventTexts, ADaysEventsInTheHintTheSpokenNameAndTheTray) {
    events::test::InShanghai zone;
    const events::EventRecord meeting =
        Timed("meeting", "例会", "DTSTART:20270915T093000\r\nDTEND:20270915T103000\r\n");
    const events::EventRecord call = Timed("call", "电话", "DTSTART:20270915T080000\r\n");
    const events::EventRecord mum = Written(LunarBirthday(), "mum");
    const std::vector<const events::EventRecord*> onDay{&meeting, &call, &mum};
    const CalendarDay day = *CalendarDay::OfDate(2027, 9, 15);

    EXPECT_EQ(EventsHint(onDay, day),
              "[提醒] 妈妈生日 (农历八月十五)\r\r\n[提醒] 08:00 电话 (公历9月15日)\r\r\n"
              "[提醒] 09:30–10:30 例会 (公历9月15日)");
    EXPECT_EQ(SpokenEvents(onDay, day), "提醒：妈妈生日，提醒：08:00 电话，提醒：09:30–10:30 例会");
    EXPECT_EQ(TrayToolTipWithEvents(day, onDay),
              "Lunisol — 2027年9月15日 农历八月十五\n今天：妈妈生日、08:00 电话、09:30–10:30 例会");

    events::Event wedding;
    wedding.Title = "结婚纪念日";
    wedding.Date = {false, 2024, 5, 20, false};
    wedding.Repetition = events::Repeat::YearlyGregorian;
    EXPECT_EQ(EventHintLine(Written(wedding, "wedding"), *CalendarDay::OfDate(2027, 5, 20)),
              "[提醒] 结婚纪念日 (公历5月20日)");

    EXPECT_EQ(EventsHint({}, day), "");
    EXPECT_EQ(SpokenEvents({}, day), "");
    EXPECT_EQ(TrayToolTipWithEvents(day, {}), TrayToolTip(day));
}

// Every event by its next date (the timed one after the all-day one of its day, the past one
// last), then a line for each file that could not be read.
TEST(EventListRows, ByTheNextDateThenTheFilesThatCouldNotBeRead) {
    const test::ChineseMessages chinese;
    events::test::InShanghai zone;
    events::Event once;
    once.Title = "搬家";
    once.Date = {false, 2020, 3, 1, false};
    events::FolderContent content;
    content.Events = {
        Written(once, "once"),
        Timed("meeting", "例会", "DTSTART:20270915T093000\r\nDTEND:20270915T103000\r\n"),
        Written(LunarBirthday(), "mum")};
    content.Problems = {{"/f/bad.ics", "no VEVENT", 0, false}, {"/f/crash.ics", "", 0, true}};

    const std::vector<EventListRow> rows =
        EventListRows(content, *CalendarDay::OfDate(2027, 9, 12));
    struct Line {
        std::string When, Distance, Title;
    };
    const std::vector<Line> expected{
        {"2027年9月15日", "3 天后", "妈妈生日"},
        {"2027年9月15日", "3 天后", "09:30–10:30 例会"},
        {"—", "已过", "搬家"},
        {"", "", "无法读取 bad.ics：no VEVENT"},
        {"", "", "上次读取 crash.ics 时程序异常退出，已跳过；修好或删除后会再读"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].When, expected[i].When) << i;
        EXPECT_EQ(rows[i].Distance, expected[i].Distance) << i;
        EXPECT_EQ(rows[i].Title, expected[i].Title) << i;
    }
    EXPECT_EQ(rows[0].Repeat, "每年农历八月十五");
    EXPECT_EQ(rows[3].Problem, &content.Problems[0]);
}

// The questions before a delete name the event by its title and dates; the file only where
// another client named it, as Lunisol names its own by the UID.
TEST(EventListRows, DeleteQuestionsNameTheEvent) {
    const test::ChineseMessages chinese;
    events::Event once;
    once.Title = "体检";
    once.Date = {false, 2027, 6, 1, false};
    events::Event wedding = once;
    wedding.Title = "结婚纪念日";
    wedding.Repetition = events::Repeat::YearlyGregorian;
    events::EventRecord dates = Written(once, "dates");
    dates.Rdates = {*CalendarDay::OfDate(2027, 7, 1), *CalendarDay::OfDate(2027, 8, 1)};
    events::EventRecord synced = Written(LunarBirthday(), "mum");
    synced.Path = "/f/birthdays.ics";
    const struct {
        events::EventRecord event;
        DeleteQuestion expected;
    } cases[] = {
        {Written(LunarBirthday(), "mum"), {"删除提醒“妈妈生日”（每年农历八月十五）？", ""}},
        {Written(once, "once"), {"删除提醒“体检”（2027年6月1日）？", ""}},
        {Written(wedding, "wedding"), {"删除提醒“结婚纪念日”（每年公历6月1日）？", ""}},
        {dates, {"删除提醒“体检”（2027年6月1日起，共 3 个日期）？", ""}},
        {synced, {"删除提醒“妈妈生日”（每年农历八月十五）？", "文件：/f/birthdays.ics"}},
    };
    for (const auto& c : cases) {
        const DeleteQuestion question = DeleteEventQuestion(c.event);
        EXPECT_EQ(question.Question, c.expected.Question) << c.event.Path;
        EXPECT_EQ(question.Detail, c.expected.Detail) << c.event.Path;
    }
    const DeleteQuestion again = DeleteChangedEventQuestion(synced);
    EXPECT_EQ(again.Question, "提醒“妈妈生日”（每年农历八月十五）的文件在别处改过了（也许是同步），"
                              "已不是列表所读的内容。仍然删除吗？");
    EXPECT_EQ(again.Detail, "文件：/f/birthdays.ics");
}

// Outside a Chinese locale the messages are English, the event's own words as they are.
TEST(EventListRows, MessagesInEnglishElsewhere) {
    events::EventRecord synced = Written(LunarBirthday(), "mum");
    synced.Path = "/f/birthdays.ics";
    EXPECT_EQ(DeleteEventQuestion(synced).Question,
              "Delete the event “妈妈生日”（每年农历八月十五）?");
    EXPECT_EQ(DeleteEventQuestion(synced).Detail, "File: /f/birthdays.ics");
    events::FolderContent content;
    content.Problems = {{"/f/bad.ics", "no VEVENT", 0, false}};
    EXPECT_EQ(EventListRows(content, *CalendarDay::OfDate(2027, 9, 12)).at(0).Title,
              "Cannot read bad.ics: no VEVENT");
}

// The choices for a date that some years (months) lack, and the dates the preview shows.
TEST(EditorTexts, SkipChoicesAndTheNextDates) {
    const auto texts = [](const events::Event& e) {
        std::vector<std::string> out;
        for (const SkipChoice& choice : SkipChoices(e))
            out.push_back(choice.Text);
        return out;
    };
    using Texts = std::vector<std::string>;
    events::Event leap = LunarBirthday();
    leap.Date = {true, 2023, 2, 1, true}; // 闰二月初一
    EXPECT_EQ(texts(leap), (Texts{"没有闰二月的年份在二月过", "没有闰二月的年份在三月过",
                                  "没有闰二月的年份不过", "闰月和本月都过"}));
    events::Event newYearsEve = LunarBirthday();
    newYearsEve.Date = {true, 2027, 12, 30, false}; // that 蜡月 has 29 days
    EXPECT_EQ(texts(newYearsEve), (Texts{"每年除夕（蜡月最后一天）", "推到下月初一", "当年不过"}));
    events::Event monthly = LunarBirthday();
    monthly.Repetition = events::Repeat::MonthlyLunar;
    monthly.MonthDays = {1, 30};
    EXPECT_EQ(texts(monthly), (Texts{"提前到廿九", "推到下月初一", "当月不过"}));
    EXPECT_EQ(texts(LunarBirthday()), Texts{}); // 八月十五 is there every year

    events::Event untitled = LunarBirthday();
    untitled.Title.clear(); // the dates do not wait for the title
    EXPECT_EQ(NextDatesText(untitled, *CalendarDay::OfDate(2027, 9, 14)),
              "2027年9月15日、2028年10月3日、2029年9月22日");
    events::Event once;
    once.Title = "搬家";
    once.Date = {false, 2020, 3, 1, false};
    EXPECT_EQ(NextDatesText(once, *CalendarDay::OfDate(2027, 9, 14)), "以后没有了");
    events::Event missing = LunarBirthday();
    missing.Date = {true, 2027, 2, 1, true}; // 2027 has no 闰二月
    EXPECT_EQ(NextDatesText(missing, *CalendarDay::OfDate(2027, 9, 14)), "");
}

} // namespace
} // namespace lunisol
