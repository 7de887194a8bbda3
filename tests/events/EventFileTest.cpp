#include "events/EventFile.h"

#include "EventsTestSupport.h"
#include "ChineseMessages.h"
#include "Inputs.h"
#include "calendar/DateCn.h"
#include "calendar/LunarYears.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <sstream>

namespace lunisol::events {
namespace {

using lunisol::test::Input;
using test::Isos;

constexpr std::time_t kNow = 1797206400; // 2026-12-14 00:00 UTC

// The content lines of a calendar with folded lines joined.
std::vector<std::string> Lines(std::string text) {
    for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;)
        text.erase(at, 3);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Calendar(const std::string& eventLines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Client//EN\r\nBEGIN:VEVENT\r\n" +
           eventLines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

EventRecord Only(std::string_view content) {
    EventFileContent file = ParseEventFile(content, "/f/x.ics");
    EXPECT_EQ(file.Error, "");
    EXPECT_EQ(file.Events.size(), 1u);
    return file.Events.empty() ? EventRecord{} : file.Events.front();
}

Event MothersBirthday() {
    Event e;
    e.Title = "  妈妈生日 ";
    e.Note = "长寿面;蛋糕, 两个";
    e.Date = {true, 1957, 8, 15, false};
    e.Repetition = Repeat::YearlyLunar;
    e.Remind = {true, 1, 9 * 60};
    e.Count = YearCount::Birthday;
    return e;
}

TEST(EventFile, LunarYearlyWrittenAsDatesWithOurRule) {
    const std::string text = NewEventFileText(MothersBirthday(), "u1@lunisol", kNow);
    const auto lines = Lines(text);
    EXPECT_TRUE(Has(lines, "DTSTART;VALUE=DATE:19570908")) << text.substr(0, 800);
    // As TEXT, escaped: servers that read it as a list would cut it at the first comma.
    EXPECT_TRUE(Has(lines, "X-LUNISOL-RRULE:RSCALE=CHINESE\\;FREQ=YEARLY\\;BYMONTH=8\\;BYMONTHDAY="
                           "15\\;SKIP=BACKWARD"));
    // Folded at 75 octets, CRLF throughout.
    std::istringstream raw(text);
    for (std::string line; std::getline(raw, line);) {
        EXPECT_TRUE(line.ends_with('\r')) << line;
        EXPECT_LE(line.size(), 76u) << line;
    }
    EXPECT_TRUE(Has(lines, "RDATE;VALUE=DATE:20270915"));
    EXPECT_TRUE(Has(lines, "TRIGGER:-PT15H"));
    EXPECT_TRUE(Has(lines, "ACTION:DISPLAY"));
    EXPECT_TRUE(Has(lines, "UID:u1@lunisol"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("RDATE"); }),
              2100 - 1957);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("RRULE"); }),
              0);

    const EventRecord read = Only(text);
    Event expected = MothersBirthday();
    expected.Title = "妈妈生日";
    EXPECT_EQ(read.Model, expected);
    EXPECT_FALSE(read.ReadOnly) << read.ReadOnlyWhy.English;
    EXPECT_FALSE(read.DatesDifferFromRule);
    EXPECT_EQ(
        read.Occurrences(*CalendarDay::OfDate(1901, 1, 1), *CalendarDay::OfDate(2100, 12, 31)),
        AllDaysOfEvent(expected));
    EXPECT_EQ(Isos(read.Occurrences(*CalendarDay::OfDate(2027, 1, 1),
                                    *CalendarDay::OfDate(2028, 12, 31))),
              (std::vector<std::string>{"2027-09-15", "2028-10-03"}));
}

// Every kind of event the editor makes reads back as it was written.
TEST(EventFile, ModelRoundTrip) {
    const auto make = [](const char* title, EventDate date, Repeat repeat) {
        Event e;
        e.Title = title;
        e.Date = date;
        e.Repetition = repeat;
        return e;
    };
    std::vector<Event> events;
    events.push_back(make("体检", {false, 2027, 3, 1, false}, Repeat::None));
    // A one-off on a lunar date keeps its lunar form.
    events.push_back(make("体检", {true, 2027, 2, 1, false}, Repeat::None));
    events.push_back(make("小明生日", {false, 2001, 2, 28, false}, Repeat::YearlyGregorian));
    events.back().Remind = {true, 0, 8 * 60 + 30};
    events.push_back(make("闰日", {false, 2024, 2, 29, false}, Repeat::YearlyGregorian));
    // 2020's leap fourth month has 29 days.
    events.push_back(make("爷爷忌日", {true, 2020, 4, 29, true}, Repeat::YearlyLunar));
    events.back().SkipRule = Skip::Forward;
    events.back().Remind = {true, 30, 0};
    events.push_back(events.back());
    events.back().LeapAndRegular = true;
    events.back().SkipRule = Skip::Omit;
    events.push_back(make("初一十五上香", {true, 2025, 1, 1, false}, Repeat::MonthlyLunar));
    events.back().SkipRule = Skip::Omit;
    events.back().MonthDays = {1, 15};
    events.push_back(make("结婚纪念日", {false, 2024, 5, 20, false}, Repeat::YearlyGregorian));
    events.back().Count = YearCount::Anniversary;
    for (const Event& e : events) {
        ASSERT_FALSE(Validate(e)) << e.Title << ": " << Validate(e)->English;
        const EventRecord read = Only(NewEventFileText(e, "u@x", kNow));
        EXPECT_EQ(read.Model, e) << e.Title;
        EXPECT_FALSE(read.ReadOnly) << e.Title << ": " << read.ReadOnlyWhy.English;
        EXPECT_EQ(
            read.Occurrences(*CalendarDay::OfDate(1901, 1, 1), *CalendarDay::OfDate(2100, 12, 31)),
            AllDaysOfEvent(e))
            << e.Title;
    }
}

// 除夕 from 2027, whose 蜡月 has 29 days: the file starts on the first day the rule gives and
// keeps day 30 in its rule, and reads back as the same event where its first day is the
// short month's (BACKWARD, FORWARD); from the first year with day 30 otherwise.
TEST(EventFile, ADayThirtyItsMonthLacksReadsBack) {
    const struct {
        Repeat repeat;
        Skip skip;
        EventDate read;
    } cases[] = {
        {Repeat::YearlyLunar, Skip::Backward, {true, 2027, 12, 30, false}},
        {Repeat::YearlyLunar, Skip::Forward, {true, 2027, 12, 30, false}},
        {Repeat::YearlyLunar, Skip::Omit, {true, 2029, 12, 30, false}},
        {Repeat::MonthlyLunar, Skip::Omit, {true, 2028, 1, 30, false}},
    };
    for (const auto& c : cases) {
        Event e;
        e.Title = "除夕";
        e.Date = {true, 2027, 12, 30, false};
        e.Repetition = c.repeat;
        e.SkipRule = c.skip;
        if (c.repeat == Repeat::MonthlyLunar)
            e.MonthDays = {30};
        SCOPED_TRACE(static_cast<int>(c.skip));
        ASSERT_FALSE(Validate(e));
        const EventRecord read = Only(NewEventFileText(e, "u@x", kNow));
        EXPECT_FALSE(read.ReadOnly) << read.ReadOnlyWhy.English;
        EXPECT_EQ(read.Start, FirstDayOfEvent(e));
        Event expected = e;
        expected.Date = c.read;
        EXPECT_EQ(read.Model, expected);
        EXPECT_EQ(
            read.Occurrences(*CalendarDay::OfDate(1901, 1, 1), *CalendarDay::OfDate(2100, 12, 31)),
            AllDaysOfEvent(e));
        EXPECT_EQ(AllDaysOfEvent(read.Model), AllDaysOfEvent(e));
    }
}

// A yearly birthday from a phone with what Lunisol has no field for: an EXDATE, attendees,
// categories, properties of other clients (one longer than a line may be), alarms by mail and
// sound beside the one Lunisol reads.
TEST(EventFile, EditKeepsWhatLunisolDoesNotKnow) {
    const std::string other = Input("properties-lunisol-does-not-know.ics");
    const EventRecord read = Only(other);
    ASSERT_FALSE(read.ReadOnly) << read.ReadOnlyWhy.English;
    EXPECT_EQ(read.Model.Repetition, Repeat::YearlyGregorian);
    EXPECT_EQ(read.Model.Remind, (Reminder{true, 1, 12 * 60}));
    EXPECT_EQ(Isos(read.Occurrences(*CalendarDay::OfDate(2024, 1, 1),
                                    *CalendarDay::OfDate(2026, 12, 31))),
              (std::vector<std::string>{"2024-03-10", "2026-03-10"}));

    Event edited = read.Model;
    edited.Title = "李生日";
    edited.Remind = {true, 0, 9 * 60};
    const auto text = EditedEventFileText(other, edited, kNow);
    ASSERT_TRUE(text);
    const auto lines = Lines(*text);
    for (const std::string& kept : std::vector<std::string>{
             "UID:phone-1", "EXDATE;VALUE=DATE:20250310", "SEQUENCE:5",
             "ATTENDEE;CN=Li;ROLE=REQ-PARTICIPANT:mailto:li@example.org",
             "X-APPLE-TRAVEL-ADVISORY-BEHAVIOR:AUTOMATIC", "X-OTHER;X-PARAM=1:value",
             "X-LIST:one\\,two\\;三", "X-LONG:" + std::string(100, 'x') + "\\,", "ACTION:EMAIL",
             "TRIGGER:-P2D", "ATTENDEE:mailto:a@example.org", "X-WR-ALARMUID:A1", "ACTION:AUDIO",
             "TRIGGER:PT0S", "SUMMARY:李生日", "TRIGGER:PT9H", "RRULE:FREQ=YEARLY"})
        EXPECT_TRUE(Has(lines, kept)) << kept << "\n" << *text;
    EXPECT_FALSE(Has(lines, "TRIGGER;RELATED=START:-PT12H"));
    const EventRecord again = Only(*text);
    EXPECT_EQ(again.Model.Title, "李生日");
    EXPECT_EQ(again.Model.Remind, edited.Remind);
    EXPECT_EQ(again.Exdates, read.Exdates);
}

// Apple's calendar writes the rule itself; Lunisol's tables expand it, an edit writes our form.
TEST(EventFile, StandardChineseRuleFromAnotherClient) {
    const std::string apple = Input("chinese-rule-leap-ninth-month.ics");
    const EventRecord read = Only(apple);
    EXPECT_FALSE(read.ReadOnly) << read.ReadOnlyWhy.English;
    EXPECT_EQ(read.Model.Repetition, Repeat::YearlyLunar);
    EXPECT_EQ(read.Model.Date, (EventDate{true, 2014, 9, 10, true}));
    EXPECT_EQ(Isos(read.Occurrences(*CalendarDay::OfDate(2014, 1, 1),
                                    *CalendarDay::OfDate(2017, 12, 31))),
              (std::vector<std::string>{"2014-11-02", "2015-10-22", "2017-10-29"}));

    const auto text = EditedEventFileText(apple, read.Model, kNow);
    ASSERT_TRUE(text);
    const auto lines = Lines(*text);
    EXPECT_TRUE(Has(lines, "X-LUNISOL-RRULE:RSCALE=CHINESE\\;FREQ=YEARLY\\;BYMONTH=9L\\;BYMONTHDAY="
                           "10\\;SKIP=BACKWARD"));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.starts_with("RRULE"); }));
    EXPECT_TRUE(Has(lines, "EXDATE;VALUE=DATE:20161010"));
    EXPECT_EQ(
        Only(*text).Occurrences(*CalendarDay::OfDate(2014, 1, 1),
                                *CalendarDay::OfDate(2017, 12, 31)),
        read.Occurrences(*CalendarDay::OfDate(2014, 1, 1), *CalendarDay::OfDate(2017, 12, 31)));
}

// Another client moved one date of the list: its dates are shown until Lunisol writes them anew.
TEST(EventFile, TheFilesDatesWinUntilAnEdit) {
    std::string text = NewEventFileText(MothersBirthday(), "u2", kNow);
    const std::size_t at = text.find("RDATE;VALUE=DATE:20270915");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 25, "RDATE;VALUE=DATE:20270916");
    const EventRecord read = Only(text);
    EXPECT_TRUE(read.DatesDifferFromRule);
    EXPECT_EQ(Isos(read.Occurrences(*CalendarDay::OfDate(2027, 1, 1),
                                    *CalendarDay::OfDate(2027, 12, 31))),
              (std::vector<std::string>{"2027-09-16"}));
    const EventRecord edited = Only(*EditedEventFileText(text, read.Model, kNow));
    EXPECT_FALSE(edited.DatesDifferFromRule);
    EXPECT_EQ(Isos(edited.Occurrences(*CalendarDay::OfDate(2027, 1, 1),
                                      *CalendarDay::OfDate(2027, 12, 31))),
              (std::vector<std::string>{"2027-09-15"}));
}

// Another client's lunar rule stored as our dates, with its COUNT: the list to the rule's end
// agrees with it; a date more, or one fewer, is told.
TEST(EventFile, ImportedLunarRuleWithItsEndAgreesWithItsDates) {
    const std::string apple = Input("chinese-rule-with-count.ics");
    const auto own = LunarRuleAsDates(
        apple, "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=1;COUNT=3;SKIP=BACKWARD");
    ASSERT_TRUE(own);
    const EventRecord read = Only(*own);
    EXPECT_FALSE(read.Rule);
    EXPECT_FALSE(read.DatesDifferFromRule);
    EXPECT_TRUE(read.ReadOnly); // COUNT: the editor cannot hold it
    EXPECT_EQ(Isos(read.Occurrences(*CalendarDay::OfDate(2026, 1, 1),
                                    *CalendarDay::OfDate(2100, 12, 31))),
              (std::vector<std::string>{"2026-05-17", "2028-04-25"}));
    for (const char* change : {"RDATE;VALUE=DATE:20290513\r\nEND:VEVENT", "END:VEVENT"}) {
        std::string text = *own;
        const std::size_t rdate = text.find("RDATE;VALUE=DATE:20280425\r\n");
        ASSERT_NE(rdate, std::string::npos);
        if (std::string_view(change) == "END:VEVENT")
            text.erase(rdate, 27); // one fewer
        else
            text.replace(text.find("END:VEVENT"), 10, change); // one more
        EXPECT_TRUE(Only(text).DatesDifferFromRule) << change;
    }
    // Not such a file: nothing.
    EXPECT_FALSE(LunarRuleAsDates(
        Calendar("UID:b\r\nDTSTART;VALUE=DATE:20260517\r\nRRULE:FREQ=YEARLY\r\n"), ""));
    EXPECT_FALSE(LunarRuleAsDates(Calendar("UID:c\r\nDTSTART;VALUE=DATE:20260517\r\nRRULE:RSCALE="
                                           "CHINESE;FREQ=YEARLY;BYDAY=MO\r\n"),
                                  ""));
    EXPECT_FALSE(
        LunarRuleAsDates(apple, "RSCALE=CHINESE;FREQ=YEARLY")); // words that say another rule
}

TEST(EventFile, WhatCannotBeReadIsAnErrorNeverAnEvent) {
    const std::string bigFile(kMaxEventFileBytes + 1, 'x');
    const struct {
        std::string content;
        const char* error;
    } cases[] = {
        {"", "not an iCalendar file"},
        {"hello world\r\n", "not an iCalendar file"},
        {std::string("BEGIN:VCALENDAR\r\n\xff\xfe\r\nEND:VCALENDAR\r\n"), "not UTF-8 text"},
        {std::string("BEGIN:VCALENDAR\r\nX:\0\r\nEND:VCALENDAR\r\n", 34), "not UTF-8 text"},
        {bigFile, "larger than 4 MB"},
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:t\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
         "no event in the file"},
        {Calendar("UID:no-start\r\nSUMMARY:x\r\n"), "no event with a start date"},
        {Calendar("UID:bad-start\r\nDTSTART;VALUE=DATE:2027-13-45\r\n"),
         "no event with a start date"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270101\r\n",
         nullptr}, // unterminated: libical closes it
    };
    for (const auto& c : cases) {
        const EventFileContent file = ParseEventFile(c.content, "/f/bad.ics");
        if (!c.error)
            continue;
        EXPECT_EQ(file.Error, c.error) << c.content.substr(0, 60);
        EXPECT_TRUE(file.Events.empty());
    }
}

// Shown, but not edited: what Lunisol cannot write back without loss.
TEST(EventFile, ReadOnlyWhereLunisolCannotRepresentIt) {
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    const struct {
        std::string lines;
        const char* firstDay;
        const char* why;
    } cases[] = {
        {"DTSTART:20270914T200000Z\r\nDTEND:20270914T210000Z\r\n", "2027-09-15", "a timed event"},
        {"DTSTART;TZID=Europe/Berlin:20270914T230000\r\n", "2027-09-15", "a timed event"},
        {"DTSTART;VALUE=DATE:20270914\r\nDTEND;VALUE=DATE:20270917\r\n", "2027-09-14",
         "an event of several days"},
        {"DTSTART;VALUE=DATE:20270914\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n", "2027-09-14",
         "a repetition Lunisol cannot edit"},
        {"DTSTART;VALUE=DATE:20270914\r\nRDATE;VALUE=DATE:20280101\r\n", "2027-09-14",
         "RDATEs without a rule of Lunisol's"},
        {"DTSTART;VALUE=DATE:20270914\r\nRRULE:RSCALE=CHINESE;FREQ=YEARLY;COUNT=2\r\n",
         "2027-09-14",
         "a lunar rule with INTERVAL, COUNT or UNTIL, which the editor cannot represent"},
        {"DTSTART;VALUE=DATE:20270914\r\nRRULE:RSCALE=CHINESE;FREQ=MONTHLY;BYMONTH=1,8\r\n",
         "2027-09-14",
         "a monthly lunar rule limited to some months, which the editor cannot represent"},
        {"DTSTART;VALUE=DATE:20270914\r\nRRULE:RSCALE=CHINESE;FREQ=YEARLY;BYDAY=MO\r\n",
         "2027-09-14",
         "an RRULE Lunisol cannot expand (unsupported rule part: BYDAY), its first day alone "
         "shown"},
        {"DTSTART;VALUE=DATE:18000101\r\n", "1800-01-01", "a date outside 1901 to 2100"},
    };
    for (const auto& c : cases) {
        const EventRecord read = Only(Calendar("UID:r\r\nSUMMARY:x\r\n" + c.lines));
        EXPECT_TRUE(read.ReadOnly) << c.lines;
        if (c.why) {
            EXPECT_EQ(read.ReadOnlyWhy.English, c.why) << c.lines;
        }
        EXPECT_FALSE(read.ReadOnlyWhy.Text.empty()) << c.lines; // what the window shows
        EXPECT_EQ(test::Iso(read.Start), c.firstDay) << c.lines;
        EXPECT_FALSE(
            EditedEventFileText(Calendar("UID:r\r\nSUMMARY:x\r\n" + c.lines), read.Model, kNow));
    }
    // An event outside a VCALENDAR, or in a calendar libical does not know, would not be
    // written back whole (libical writes the latter as nothing at all).
    for (const char* odd :
         {"BEGIN:VEVENT\r\nUID:v\r\nDTSTART;VALUE=DATE:20270101\r\nEND:VEVENT\r\n",
          "BEGIN:VCALENDRA\r\nBEGIN:VEVENT\r\nUID:v\r\nDTSTART;VALUE=DATE:20270101\r\n"
          "END:VEVENT\r\nEND:VCALENDRA\r\n"}) {
        const EventRecord read = Only(odd);
        EXPECT_TRUE(read.ReadOnly) << odd;
        EXPECT_FALSE(EditedEventFileText(odd, read.Model, kNow)) << odd;
    }
    // A weekly rule from elsewhere still gives its dates through libical.
    EXPECT_EQ(
        Isos(
            Only(Calendar("UID:w\r\nDTSTART;VALUE=DATE:20270914\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"))
                .Occurrences(*CalendarDay::OfDate(2027, 1, 1), *CalendarDay::OfDate(2027, 12, 31))),
        (std::vector<std::string>{"2027-09-14", "2027-09-21", "2027-09-28"}));
    // RDATEs add to a rule's dates and EXDATEs take from them, also for libical's rules.
    const EventRecord both =
        Only(Calendar("UID:b\r\nDTSTART;VALUE=DATE:20200310\r\nRRULE:FREQ=YEARLY;INTERVAL=2\r\n"
                      "RDATE;VALUE=DATE:20230101\r\nEXDATE;VALUE=DATE:20240310\r\n"));
    EXPECT_EQ(Isos(both.Occurrences(*CalendarDay::OfDate(2020, 1, 1),
                                    *CalendarDay::OfDate(2027, 12, 31))),
              (std::vector<std::string>{"2020-03-10", "2022-03-10", "2023-01-01", "2026-03-10"}));
    EXPECT_EQ(test::Iso(*both.NextOccurrence(*CalendarDay::OfDate(2023, 1, 2))), "2026-03-10");
    EXPECT_FALSE(Only(Calendar("UID:o\r\nDTSTART;VALUE=DATE:20200310\r\n"))
                     .NextOccurrence(*CalendarDay::OfDate(2020, 3, 11)));
    // Two events in a file: both shown, neither written.
    const EventFileContent two = ParseEventFile(
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20270101\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20270102\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    ASSERT_EQ(two.Events.size(), 2u);
    EXPECT_TRUE(two.Events[0].ReadOnly && two.Events[1].ReadOnly);
    if (previous)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// VEVENTs with RECURRENCE-ID: the occurrence named (as a moment, whatever zone names it) is
// taken out and the new one put in on the local day of its start; a cancelled one only taken
// out; what cannot be shown exactly says why; an occurrence sent alone is an event of its own.
TEST(EventFile, OverridesMoveOrCancelTheOccurrenceTheyName) {
    test::InShanghai zone;
    const std::string weekly =
        "UID:w@x\r\nSUMMARY:周会\r\nDTSTART;TZID=America/Los_Angeles:20270105T170000\r\n"
        "DTEND;TZID=America/Los_Angeles:20270105T180000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n";
    const auto file = [](const std::string& master, const std::string& overrides) {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n" +
               (master.empty() ? "" : "BEGIN:VEVENT\r\n" + master + "END:VEVENT\r\n") + overrides +
               "END:VCALENDAR\r\n";
    };
    const auto override = [](const std::string& lines) {
        return "BEGIN:VEVENT\r\nUID:w@x\r\nSUMMARY:周会\r\n" + lines + "END:VEVENT\r\n";
    };
    struct Case {
        const char* What;
        std::string Content;
        std::vector<std::string> Starts; // local day and time of each occurrence
        std::string Why;                 // ReadOnlyWhy
    };
    const std::string several = "the file holds more than one event";
    const std::vector<Case> cases{
        {"the weekly meeting alone",
         file(weekly, ""),
         {"2027-01-06 09:00", "2027-01-13 09:00", "2027-01-20 09:00", "2027-01-27 09:00"},
         "a timed event"},
        {"moved, named in UTC",
         file(weekly, override("RECURRENCE-ID:20270113T010000Z\r\n"
                               "DTSTART;TZID=Asia/Shanghai:20270114T150000\r\n")),
         {"2027-01-06 09:00", "2027-01-14 15:00", "2027-01-20 09:00", "2027-01-27 09:00"},
         several},
        {"cancelled",
         file(weekly,
              override("RECURRENCE-ID;TZID=America/Los_Angeles:20270119T170000\r\n"
                       "STATUS:CANCELLED\r\nDTSTART;TZID=America/Los_Angeles:20270119T170000\r\n")),
         {"2027-01-06 09:00", "2027-01-13 09:00", "2027-01-27 09:00"},
         several},
        {"a RECURRENCE-ID naming no occurrence adds its own",
         file(weekly, override("RECURRENCE-ID:20270201T010000Z\r\nDTSTART:20270201T010000Z\r\n")),
         {"2027-01-06 09:00", "2027-01-13 09:00", "2027-01-20 09:00", "2027-01-27 09:00",
          "2027-02-01 09:00"},
         several},
        {"this and future occurrences: that one only, and why",
         file(weekly, override("RECURRENCE-ID;RANGE=THISANDFUTURE:20270113T010000Z\r\n"
                               "DTSTART:20270113T020000Z\r\n")),
         {"2027-01-06 09:00", "2027-01-13 10:00", "2027-01-20 09:00", "2027-01-27 09:00"},
         "a change to an occurrence and all later ones (RANGE=THISANDFUTURE), shown on that "
         "occurrence only"},
        {"an all-day yearly day moved",
         file("UID:w@x\r\nSUMMARY:周会\r\nDTSTART;VALUE=DATE:20270105\r\nRRULE:FREQ=YEARLY;COUNT="
              "2\r\n",
              override("RECURRENCE-ID;VALUE=DATE:20280105\r\nDTSTART;VALUE=DATE:20280107\r\n")),
         {"2027-01-05", "2028-01-07"},
         several},
        {"one occurrence sent alone",
         file("", override("RECURRENCE-ID:20270113T010000Z\r\nDTSTART:20270113T010000Z\r\n")),
         {"2027-01-13 09:00"},
         "one occurrence of a repeating event that is not in the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const EventRecord e = Only(c.Content);
        std::vector<std::string> starts;
        for (const DayOccurrence& o :
             e.Times(*CalendarDay::OfDate(2027, 1, 1), *CalendarDay::OfDate(2028, 12, 31))) {
            char clock[32] = "";
            if (o.Time)
                std::snprintf(clock, sizeof clock, " %02d:%02d", o.Time->Start / 60,
                              o.Time->Start % 60);
            starts.push_back(test::Iso(o.Day) + clock);
        }
        EXPECT_EQ(starts, c.Starts);
        EXPECT_TRUE(e.ReadOnly);
        EXPECT_EQ(e.ReadOnlyWhy.English, c.Why);
        // The days alone agree.
        std::vector<std::string> days;
        for (const std::string& s : c.Starts)
            if (days.empty() || days.back() != s.substr(0, 10))
                days.push_back(s.substr(0, 10));
        EXPECT_EQ(Isos(e.Occurrences(*CalendarDay::OfDate(2027, 1, 1),
                                     *CalendarDay::OfDate(2028, 12, 31))),
                  days);
    }
}

// The overrides a file may carry are bounded: the later ones are left out, and it says so.
TEST(EventFile, OverridesAreBounded) {
    std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\nUID:d@x\r\n"
        "DTSTART:20270101T090000\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n";
    for (std::size_t i = 0; i < kMaxOverrides + 5; ++i) {
        const CalendarDay day = *CalendarDay::OfDate(2027, 1, 1) + static_cast<int32_t>(i);
        const CivilDate c = day.Date();
        char id[32];
        std::snprintf(id, sizeof id, "%04d%02d%02dT090000", c.Year, c.Month, c.Day);
        text += "BEGIN:VEVENT\r\nUID:d@x\r\nRECURRENCE-ID:" + std::string(id) +
                "\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n";
    }
    text += "END:VCALENDAR\r\n";
    const EventRecord e = Only(text);
    EXPECT_EQ(e.Replaced.size(), kMaxOverrides);
    EXPECT_EQ(e.ReadOnlyWhy.English,
              "more than 1000 changed occurrences; the later ones are left out");
    const CalendarDay last =
        *CalendarDay::OfDate(2027, 1, 1) + static_cast<int32_t>(kMaxOverrides) - 1;
    EXPECT_TRUE(e.Occurrences(*CalendarDay::OfDate(2027, 1, 1), last).empty());
    EXPECT_EQ(e.NextOccurrence(*CalendarDay::OfDate(2027, 1, 1)), last + 1);
}

TEST(EventValidation, ClearSentences) {
    const lunisol::test::ChineseMessages chinese;
    const auto problem = [](Event e) { return Validate(e).value_or(Problem{}).Text; };
    Event e = MothersBirthday();
    EXPECT_EQ(problem(e), "");
    e.Title = " \t ";
    EXPECT_EQ(problem(e), "请填写标题。");
    e.Title = "a\nb";
    EXPECT_EQ(problem(e), "标题只能有一行。");
    EXPECT_EQ(TrimmedTitle(" \t妈妈\t生日\x0c\x7f\x01 "), "妈妈 生日");
    e = MothersBirthday();
    e.Date = {true, 2024, 4, 1, true};
    EXPECT_EQ(problem(e), "农历2024年没有闰四月。");
    EXPECT_EQ(Validate(e)->English, "Lunar 2024 has no leap fourth month.");
    e.Date = {true, 2025, 6, 30, true};
    EXPECT_EQ(problem(e), "") << "repeated, the short years follow its SKIP rule";
    e.Repetition = Repeat::None;
    EXPECT_EQ(problem(e), "农历2025年闰六月只有29天。");
    // Left out where short, from the last year of the tables: it has no first day.
    e.Repetition = Repeat::YearlyLunar;
    e.SkipRule = Skip::Omit;
    int32_t month = 1;
    while (LunarMonthDays(2100, month) != 29)
        ++month;
    e.Date = {true, 2100, month, 30, false};
    EXPECT_EQ(problem(e).find("农历2100年"), 0u) << problem(e);
    e.Date = {false, 2023, 2, 29, false};
    EXPECT_EQ(problem(e), "公历没有2023年2月29日这一天。");
    e.Date = {false, 1900, 1, 1, false};
    EXPECT_EQ(problem(e), "公历年份须在1901到2100之间。");
    e = MothersBirthday();
    e.Remind.DaysBefore = 31;
    EXPECT_EQ(problem(e), "提醒须在当天到30天前之间。");
    e = MothersBirthday();
    e.LeapAndRegular = true;
    EXPECT_EQ(problem(e), "只有每年按农历重复的闰月日子才能闰月和本月都过。");
    e = MothersBirthday();
    e.Repetition = Repeat::MonthlyLunar;
    e.MonthDays = {1, 31};
    EXPECT_EQ(problem(e), "每月的日子须在初一到三十之间。");
}

} // namespace
} // namespace lunisol::events
