#include "events/Reminders.h"

#include "EventsTestSupport.h"
#include "events/SeenEvents.h"
#include "events/WorkdayReminders.h"
#include "calendar/Holidays.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lunisol::events {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kNow = 1797206400;

using test::Content;

DateSerial At(int y, int m, int d, int hh, int mm) {
    return MakeDate(y, m, d) + (hh * 60 + mm) / 1440.0;
}

using test::MothersBirthday;

TEST(Reminders, DueMissedAndNeverTwice) {
    const std::vector<EventRecord> events{MothersBirthday()};
    const DateSerial started = At(2027, 9, 1, 8, 0);
    TShownReminders shown;

    ReminderPlan plan = PlanReminders(events, At(2027, 9, 14, 8, 59), started, shown);
    EXPECT_TRUE(plan.Due.empty());
    ASSERT_TRUE(plan.Next);
    EXPECT_DOUBLE_EQ(*plan.Next, At(2027, 9, 14, 9, 0));

    plan = PlanReminders(events, At(2027, 9, 14, 9, 0), started, shown);
    ASSERT_EQ(plan.Due.size(), 1u);
    EXPECT_EQ(plan.Due[0].Day, *CalendarDay::OfDate(2027, 9, 15));
    EXPECT_FALSE(plan.Due[0].Missed);
    EXPECT_EQ(plan.Due[0].Key, "20270915 mum@lunisol");
    shown.Add(plan.Due[0].Key);

    // Shown: not again, also after the clock jumps back before the moment and forward again.
    for (const DateSerial now : {At(2027, 9, 14, 9, 1), At(2027, 9, 14, 7, 0),
                                 At(2027, 9, 14, 9, 0), At(2027, 9, 20, 0, 0)})
        EXPECT_TRUE(PlanReminders(events, now, started, shown).Due.empty()) << now;
    plan = PlanReminders(events, At(2027, 9, 14, 9, 1), started, shown);
    ASSERT_TRUE(plan.Next);
    EXPECT_EQ(CalendarDay::Of(*plan.Next),
              CalendarDay::OfDate(2028, 10, 2)); // 2028's 中秋 is 3 October

    // A clock that jumps forward over the moment (a resume) fires it at once, not as missed.
    plan = PlanReminders(events, At(2027, 9, 16, 12, 0), started, {});
    ASSERT_EQ(plan.Due.size(), 1u);
    EXPECT_FALSE(plan.Due[0].Missed);

    // Not running at the moment: shown at the next start as missed, within seven days only.
    plan = PlanReminders(events, At(2027, 9, 20, 10, 0), At(2027, 9, 20, 10, 0), {});
    ASSERT_EQ(plan.Due.size(), 1u);
    EXPECT_TRUE(plan.Due[0].Missed);
    EXPECT_TRUE(
        PlanReminders(events, At(2027, 9, 21, 9, 0), At(2027, 9, 21, 9, 0), {}).Due.empty());
    EXPECT_EQ(PlanReminders(events, At(2027, 9, 21, 8, 59), At(2027, 9, 21, 8, 0), {}).Due.size(),
              1u);
}

// The folder's first reading counts from before the start; an event that came later, or an
// event changed since, from when it came; one gone is forgotten.
TEST(Reminders, EventsSeenSinceTheyCame) {
    EventRecord mum = MothersBirthday();
    EventRecord other = mum;
    other.Uid = "other@lunisol";
    TSeenEvents seen;
    EXPECT_EQ(seen.Since(mum), 0);
    seen.Note({mum}, At(2027, 9, 1, 8, 0));
    EXPECT_EQ(seen.Since(mum), 0);
    seen.Note({mum, other}, At(2027, 9, 1, 9, 0));
    EXPECT_EQ(seen.Since(mum), 0);
    EXPECT_EQ(seen.Since(other), At(2027, 9, 1, 9, 0));
    EventRecord edited = mum;
    edited.Hash ^= 1;
    seen.Note({edited, other}, At(2027, 9, 1, 10, 0));
    EXPECT_EQ(seen.Since(edited), At(2027, 9, 1, 10, 0));
    EXPECT_EQ(seen.Since(other), At(2027, 9, 1, 9, 0));
    seen.Note({other}, At(2027, 9, 1, 11, 0));
    seen.Note({mum, other}, At(2027, 9, 1, 12, 0));
    EXPECT_EQ(seen.Since(mum), At(2027, 9, 1, 12, 0)) << "gone and back: it came again";
}

TEST(Reminders, EventsWithoutAReminderOrExcludedDaysGiveNone) {
    EventRecord silent = MothersBirthday();
    silent.Model.Remind.On = false;
    EventRecord deleted = MothersBirthday();
    deleted.Exdates = {*CalendarDay::OfDate(2027, 9, 15)}; // that year's deleted on a phone
    const auto plan =
        PlanReminders({silent, deleted}, At(2027, 9, 14, 12, 0), At(2027, 9, 1, 0, 0), {});
    EXPECT_TRUE(plan.Due.empty());
    ASSERT_TRUE(plan.Next);
    EXPECT_EQ(CalendarDay::Of(*plan.Next), CalendarDay::OfDate(2028, 10, 2));
}

// A timed event of another client, read in Asia/Shanghai: the VEVENT's lines between those
// every such file has, and more VEVENTs (overrides) after it.
EventRecord TimedEvent(const std::string& lines, const std::string& more = {}) {
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\n"
        "UID:meet@test\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:例会\r\n" +
        lines + "END:VEVENT\r\n" + more + "END:VCALENDAR\r\n";
    const EventFileContent file = ParseEventFile(text, "/f/meet.ics");
    EXPECT_EQ(file.Events.size(), 1u) << file.Error;
    return file.Events.empty() ? EventRecord{} : file.Events.front();
}

std::string Alarm(const std::string& lines, const std::string& action = "DISPLAY") {
    return "BEGIN:VALARM\r\nACTION:" + action + "\r\nDESCRIPTION:x\r\n" + lines + "END:VALARM\r\n";
}

// Alarms of timed events: each at its moment on the local clock, with the occurrence's times,
// under a key of its own; a wall clock that jumps over them tells each once.
TEST(Reminders, AlarmsOfTimedEventsAtTheirMoments) {
    test::InShanghai zone;
    const std::string meeting = "DTSTART;TZID=Asia/Shanghai:20270910T093000\r\n"
                                "DTEND;TZID=Asia/Shanghai:20270910T103000\r\n";
    struct Case {
        const char* What;
        std::string Lines, More;
        std::vector<DateSerial> Moments; // due by 2027-09-12 00:00, from 2027-09-01
        ClockTimes Time{570, 630};
    };
    const std::vector<Case> cases{
        {"15 minutes before the start",
         meeting + Alarm("TRIGGER:-PT15M\r\n"),
         "",
         {At(2027, 9, 10, 9, 15)}},
        {"at the end",
         meeting + Alarm("TRIGGER;RELATED=END:PT0S\r\n", "AUDIO"),
         "",
         {At(2027, 9, 10, 10, 30)}},
        {"an absolute moment in UTC",
         meeting + Alarm("TRIGGER;VALUE=DATE-TIME:20270910T010000Z\r\n"),
         "",
         {At(2027, 9, 10, 9, 0)}},
        {"repeated twice, 5 minutes apart",
         meeting + Alarm("TRIGGER:-PT15M\r\nREPEAT:2\r\nDURATION:PT5M\r\n"),
         "",
         {At(2027, 9, 10, 9, 15), At(2027, 9, 10, 9, 20), At(2027, 9, 10, 9, 25)}},
        {"two alarms of one occurrence",
         meeting + Alarm("TRIGGER:-P1D\r\n") + Alarm("TRIGGER:-PT5M\r\n"),
         "",
         {At(2027, 9, 9, 9, 30), At(2027, 9, 10, 9, 25)}},
        {"in Los Angeles, on the local clock",
         "DTSTART;TZID=America/Los_Angeles:20270909T170000\r\nDURATION:PT1H\r\n" +
             Alarm("TRIGGER:-PT10M\r\n"),
         "",
         {At(2027, 9, 10, 7, 50)},
         {480, 540}},
        {"without an end",
         "DTSTART:20270910T013000Z\r\n" + Alarm("TRIGGER;RELATED=END:-PT5M\r\n"),
         "",
         {At(2027, 9, 10, 9, 25)},
         {570, -1}},
        {"an e-mail or one 40 days before: none",
         meeting + Alarm("TRIGGER:-PT15M\r\n", "EMAIL") + Alarm("TRIGGER:-P40D\r\n"),
         "",
         {}},
        {"a daily stand-up moved on its second day, cancelled on its third",
         "DTSTART;TZID=Asia/Shanghai:20270909T093000\r\nDTEND;TZID=Asia/"
         "Shanghai:20270909T103000\r\n"
         "RRULE:FREQ=DAILY;COUNT=3\r\n" +
             Alarm("TRIGGER:-PT15M\r\n"),
         "BEGIN:VEVENT\r\nUID:meet@test\r\nRECURRENCE-ID;TZID=Asia/Shanghai:20270910T093000\r\n"
         "DTSTART;TZID=Asia/Shanghai:20270910T143000\r\nDTEND;TZID=Asia/"
         "Shanghai:20270910T153000\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:meet@test\r\nRECURRENCE-ID:20270911T013000Z\r\nSTATUS:CANCELLED\r\n"
         "DTSTART;TZID=Asia/Shanghai:20270911T093000\r\nEND:VEVENT\r\n",
         {At(2027, 9, 9, 9, 15), At(2027, 9, 10, 14, 15)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::vector<EventRecord> events{TimedEvent(c.Lines, c.More)};
        const DateSerial started = At(2027, 9, 1, 0, 0);
        // Before the first: nothing due, and the first is what the timer waits for.
        ReminderPlan plan = PlanReminders(events, started, started, {});
        EXPECT_TRUE(plan.Due.empty());
        if (c.Moments.empty()) {
            EXPECT_FALSE(plan.Next);
            continue;
        }
        ASSERT_TRUE(plan.Next);
        EXPECT_NEAR(*plan.Next, c.Moments.front(), 1e-6);
        // The clock jumps over all of them: each is due once, with a key of its own.
        plan = PlanReminders(events, At(2027, 9, 12, 0, 0), started, {});
        ASSERT_EQ(plan.Due.size(), c.Moments.size());
        TShownReminders shown;
        for (std::size_t i = 0; i < c.Moments.size(); ++i) {
            EXPECT_NEAR(plan.Due[i].Moment, c.Moments[i], 1e-6);
            EXPECT_FALSE(plan.Due[i].Missed);
            ASSERT_TRUE(plan.Due[i].Time);
            EXPECT_FALSE(shown.Contains(plan.Due[i].Key)) << plan.Due[i].Key;
            shown.Add(plan.Due[i].Key);
        }
        EXPECT_EQ(plan.Due.front().Time->Start, c.Time.Start);
        EXPECT_EQ(plan.Due.front().Time->End, c.Time.End);
        // Shown: not again, whichever way the clock jumps.
        for (const DateSerial now :
             {At(2027, 9, 12, 0, 0), At(2027, 9, 9, 0, 0), At(2027, 9, 15, 0, 0)})
            EXPECT_TRUE(PlanReminders(events, now, started, shown).Due.empty()) << now;
    }
}

TEST(Reminders, AnAlarmsKeyNamesTheOccurrenceAndTheAlarm) {
    test::InShanghai zone;
    const EventRecord e = TimedEvent("DTSTART;TZID=Asia/Shanghai:20270910T093000\r\n");
    const DayOccurrence o{*CalendarDay::OfDate(2027, 9, 10), ClockTimes{570, -1}};
    EXPECT_EQ(AlarmKey(e, *CalendarDay::OfDate(2027, 9, 9), o, 1, 2),
              "20270909 meet@test @20270910T0930 #1.2");
    // Old state files' lines are still read, the new keys beside them.
    const test::TempFolder folder("lunisol-keys");
    const std::string path = folder.Write(
        "reminders-shown", "20270915 mum@lunisol\n20270909 meet@test @20270910T0930 #1.2\n");
    const TShownReminders shown = TShownReminders::Load(path, [](const std::string&) {});
    EXPECT_TRUE(shown.Contains("20270915 mum@lunisol"));
    EXPECT_TRUE(shown.Contains(AlarmKey(e, *CalendarDay::OfDate(2027, 9, 9), o, 1, 2)));
}

TEST(Reminders, StateFileRoundTripAndPruning) {
    const test::TempFolder root("lunisol-state");
    EXPECT_EQ(ReminderStatePath("/home/u", ""), "/home/u/.local/state/lunisol/reminders-shown");
    EXPECT_EQ(ReminderStatePath("/home/u", "/st"), "/st/lunisol/reminders-shown");
    EXPECT_EQ(ReminderStatePath("", "rel"), "");
    const std::string path = ReminderStatePath("", root.Path().string());

    std::vector<std::string> errors;
    const auto sink = [&errors](const std::string& e) { errors.push_back(e); };
    EXPECT_EQ(TShownReminders::Load(path, sink).Size(), 0u);
    TShownReminders shown;
    shown.Add("20270915 mum@lunisol");
    shown.Add("20270101 old@lunisol");
    ASSERT_EQ(shown.Save(path, *CalendarDay::OfDate(2027, 9, 16)), "");
    EXPECT_TRUE(errors.empty());
    // A stray line and a bad date are dropped when read, and said in one line.
    std::ofstream(path, std::ios::app) << "garbage\n20271340 x\n";
    const TShownReminders again = TShownReminders::Load(path, sink);
    EXPECT_TRUE(again.Contains("20270915 mum@lunisol"));
    EXPECT_FALSE(again.Contains("20270101 old@lunisol")); // long past: pruned
    EXPECT_EQ(again.Size(), 1u);
    EXPECT_EQ(errors,
              std::vector<std::string>{
                  path + ": 2 lines, the first line 2, are no shown reminder (\"YYYYMMDD "
                         "UID\"), left out (the file is written anew when a reminder is told)"});
}

// A damaged state file (random bytes, one too large, a folder in its place) is said in one
// line and left as it is; the next reminder told writes it anew where a file can be.
TEST(Reminders, ADamagedStateFileIsSaidInOneLineAndLeftAsItIs) {
    const test::TempFolder root("lunisol-damaged");
    const std::string path = (root / "reminders-shown").string();
    std::string random(3000, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    const struct {
        std::string content; // empty: a folder
        std::string why;
        bool writable;
    } cases[] = {
        {random, "are no shown reminder", true},
        {std::string(1024 * 1024 + 10, 'x'), "larger than 1 MB", true},
        {"", "not a regular file", false},
    };
    for (const auto& c : cases) {
        fs::remove_all(path);
        if (c.content.empty())
            fs::create_directories(path);
        else
            test::WriteFile(path, c.content);
        std::vector<std::string> errors;
        const TShownReminders shown =
            TShownReminders::Load(path, [&errors](const std::string& e) { errors.push_back(e); });
        EXPECT_EQ(shown.Size(), 0u);
        ASSERT_EQ(errors.size(), 1u) << c.why;
        EXPECT_TRUE(errors[0].starts_with(path + ": ")) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
        if (!c.content.empty()) {
            EXPECT_EQ(Content(path), c.content);
        }
        TShownReminders told;
        told.Add("20270915 mum@lunisol");
        EXPECT_EQ(told.Save(path, *CalendarDay::OfDate(2027, 9, 16)).empty(), c.writable) << c.why;
        EXPECT_EQ(fs::is_regular_file(path), c.writable);
    }
}

// The make-up working days of the holiday data, told the evening before at 20:00.
TEST(WorkdayReminders, TheDaysOfTheData) {
    std::vector<CalendarDay> days;
    for (const EventRecord& e : WorkdayReminderEvents(*CalendarDay::OfDate(2027, 1, 1),
                                                      *CalendarDay::OfDate(2027, 12, 31)))
        days.push_back(e.Start);
    // The 2027 notice: the Spring Festival's, Labour Day's and National Day's make-up days.
    EXPECT_EQ(days, (std::vector<CalendarDay>{
                        *CalendarDay::OfDate(2027, 1, 31), *CalendarDay::OfDate(2027, 2, 14),
                        *CalendarDay::OfDate(2027, 5, 8), *CalendarDay::OfDate(2027, 9, 26),
                        *CalendarDay::OfDate(2027, 10, 9)}));
    const std::vector<EventRecord> feb =
        WorkdayReminderEvents(*CalendarDay::OfDate(2027, 2, 14), *CalendarDay::OfDate(2027, 2, 14));
    ASSERT_EQ(feb.size(), 1u);
    const ReminderPlan plan = PlanReminders(feb, MakeDate(2027, 2, 13) + 20.5 / 24,
                                            MakeDate(2027, 2, 13), TShownReminders());
    ASSERT_EQ(plan.Due.size(), 1u);
    EXPECT_EQ(plan.Due[0].Key, "20270214 lunisol-workday");
    EXPECT_TRUE(
        WorkdayReminderEvents(*CalendarDay::OfDate(1990, 1, 1), *CalendarDay::OfDate(1990, 12, 31))
            .empty()); // no data
}

} // namespace
} // namespace lunisol::events
