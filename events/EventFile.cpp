#include "events/EventFile.h"

#include "calendar/Translate.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/HolidayFile.h"
#include "events/ContentHash.h"
#include "events/IcalDate.h"
#include "events/IcalText.h"
#include "events/IcalZones.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace lunisol::events {

struct GregorianRule {
    icalrecurrencetype Recurrence{};
    icaltimetype Start{}; // its zone is Zone, which lives as long as the rule
    IcalZone Zone;
    // RRULE:FREQ=YEARLY on an all-day date, the editor's kind: its dates are counted here, as
    // libical's iterator (which goes through ICU for every rule) costs far more per call.
    bool PlainYearly = false;
};

namespace {

constexpr int32_t kMinutesPerDay = 24 * 60;

// The VEVENTs of a calendar (or the component itself when it is one).
std::vector<icalcomponent*> EventsOf(icalcomponent* root) {
    std::vector<icalcomponent*> events;
    if (icalcomponent_isa(root) == ICAL_VEVENT_COMPONENT) {
        events.push_back(root);
        return events;
    }
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        events.push_back(c);
    return events;
}

std::vector<icalproperty*> Properties(icalcomponent* c, icalproperty_kind kind) {
    std::vector<icalproperty*> found;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p;
         p = icalcomponent_get_next_property(c, kind))
        found.push_back(p);
    return found;
}

std::vector<icalproperty*> XProperties(icalcomponent* c, std::string_view name) {
    std::vector<icalproperty*> found;
    for (icalproperty* p : Properties(c, ICAL_X_PROPERTY)) {
        const char* n = icalproperty_get_x_name(p);
        if (n && std::string_view(n) == name)
            found.push_back(p);
    }
    return found;
}

std::string XValue(icalcomponent* c, std::string_view name) {
    const auto found = XProperties(c, name);
    if (found.empty())
        return {};
    const char* v = icalproperty_get_x(found.front());
    return v ? v : "";
}

void RemoveAll(icalcomponent* c, const std::vector<icalproperty*>& properties) {
    for (icalproperty* p : properties) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

std::string Upper(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

CalendarDay DayOfMinute(int64_t minute) {
    return CalendarDay{
        static_cast<int32_t>(minute >= 0 ? minute / kMinutesPerDay
                                         : -((-minute + kMinutesPerDay - 1) / kMinutesPerDay))};
}

// The local midnight of a day, in minutes since the midnight that begins day 0.
int64_t MidnightOf(CalendarDay day) { return int64_t{day.Number()} * kMinutesPerDay; }

// The local minute of a date (its midnight) or a moment, counted from the midnight of day 0: a
// moment in UTC or in a known zone is converted to the local zone, a floating time (or one of
// a year no zone is expanded to) is taken as it stands.
std::optional<int64_t> LocalMinute(icaltimetype t) {
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return std::nullopt;
    const bool zoned = t.zone || icaltime_is_utc(t);
    std::optional<CalendarDay> day;
    int64_t minute = 0;
    if (!t.is_date && zoned && t.year >= kFirstZonedYear && t.year <= kLastZonedYear) {
        const std::time_t moment =
            icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
        std::tm local{};
        if (!localtime_r(&moment, &local))
            return std::nullopt;
        day = CalendarDay::OfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        minute = local.tm_hour * 60 + local.tm_min;
    } else {
        day = CalendarDay::OfDate(t.year, t.month, t.day);
        if (!t.is_date)
            minute = t.hour * 60 + t.minute;
    }
    if (!day)
        return std::nullopt;
    return MidnightOf(*day) + minute;
}

// The local date of a date or a moment, as LocalMinute.
std::optional<CalendarDay> LocalDay(icaltimetype t) {
    if (const auto minute = LocalMinute(t))
        return DayOfMinute(*minute);
    return std::nullopt;
}

// Seconds on one scale for two times of one event: moments as such, floating times as if UTC.
std::time_t Seconds(icaltimetype t) {
    if (t.zone || icaltime_is_utc(t))
        return icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
    return icaltime_as_timet(t);
}

// An event longer than this is taken as one without an end.
constexpr int64_t kMaxLengthSeconds = int64_t{366} * 86400;

LocalSpan SpanOf(icaltimetype start, int64_t lengthSeconds) {
    LocalSpan span;
    span.Timed = !start.is_date;
    span.Start = LocalMinute(start).value_or(0);
    if (span.Timed && lengthSeconds >= 0)
        if (const auto end = LocalMinute(
                icaltime_add(start, icaldurationtype_from_int(static_cast<int>(lengthSeconds)))))
            span.End = *end;
    return span;
}

// The length of a VEVENT from its DTEND or DURATION; -1 for none (or one that is not usable).
int64_t LengthOf(icalcomponent* event, icaltimetype start, CalendarZones& zones) {
    if (start.is_date)
        return -1;
    int64_t seconds = -1;
    const icaltimetype end = zones.TimeOf(event, ICAL_DTEND_PROPERTY).Time;
    if (!icaltime_is_null_time(end) && icaltime_is_valid_time(end) && !end.is_date) {
        seconds = static_cast<int64_t>(Seconds(end)) - static_cast<int64_t>(Seconds(start));
    } else if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype d = icalproperty_get_duration(p);
        if (!icaldurationtype_is_bad_duration(d) && !icaldurationtype_is_null_duration(d))
            seconds = icaldurationtype_as_int(d);
    }
    return seconds >= 0 && seconds <= kMaxLengthSeconds ? seconds : -1;
}

std::vector<CalendarDay> SortedDays(std::vector<CalendarDay> days) {
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<CalendarDay> DaysOf(icalcomponent* event, icalproperty_kind kind,
                                CalendarZones& zones) {
    std::vector<CalendarDay> days;
    for (icalproperty* p : Properties(event, kind))
        if (const auto day = LocalDay(zones.TimeOf(p).Time))
            days.push_back(*day);
    return SortedDays(std::move(days));
}

// The minutes from the event's start to the reminder, when the alarm is one Lunisol
// represents: ACTION:DISPLAY, a TRIGGER relative to the start (or to the end of the one day).
std::optional<int32_t> TriggerMinutes(icalcomponent* alarm) {
    icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    if (!action || icalproperty_get_action(action) != ICAL_ACTION_DISPLAY)
        return std::nullopt;
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!trigger)
        return std::nullopt;
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    if (!icaltime_is_null_time(value.time) || icaldurationtype_is_bad_duration(value.duration))
        return std::nullopt;
    int32_t minutes = icaldurationtype_as_int(value.duration) / 60;
    if (icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER))
        if (icalparameter_get_related(related) == ICAL_RELATED_END)
            minutes += kMinutesPerDay;
    return minutes;
}

// A timed event's alarms that tell the user (DISPLAY, AUDIO; never EMAIL, nothing leaves the
// machine), the first kMaxAlarms of them, within kMaxDaysBefore days of the occurrence.
std::vector<EventAlarm> AlarmsOf(icalcomponent* event) {
    constexpr int32_t kMaxOffset = kMaxDaysBefore * 86400;
    std::vector<EventAlarm> alarms;
    for (icalcomponent* a = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
         a && alarms.size() < kMaxAlarms;
         a = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        icalproperty* trigger = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (!action || !trigger ||
            (icalproperty_get_action(action) != ICAL_ACTION_DISPLAY &&
             icalproperty_get_action(action) != ICAL_ACTION_AUDIO))
            continue;
        const icaltriggertype value = icalproperty_get_trigger(trigger);
        EventAlarm alarm;
        if (!icaltime_is_null_time(value.time)) {
            if (!icaltime_is_valid_time(value.time) || value.time.is_date ||
                value.time.year < kFirstZonedYear || value.time.year > kLastZonedYear)
                continue;
            alarm.At = icaltime_as_timet_with_zone(value.time, icaltimezone_get_utc_timezone());
        } else {
            if (icaldurationtype_is_bad_duration(value.duration))
                continue;
            const int seconds = icaldurationtype_as_int(value.duration);
            if (seconds < -kMaxOffset || seconds > kMaxOffset)
                continue;
            alarm.Offset = seconds;
            if (icalparameter* related =
                    icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER))
                alarm.FromEnd = icalparameter_get_related(related) == ICAL_RELATED_END;
        }
        icalproperty* repeat = icalcomponent_get_first_property(a, ICAL_REPEAT_PROPERTY);
        icalproperty* every = icalcomponent_get_first_property(a, ICAL_DURATION_PROPERTY);
        if (repeat && every) {
            const icaldurationtype d = icalproperty_get_duration(every);
            const int seconds =
                icaldurationtype_is_bad_duration(d) ? 0 : icaldurationtype_as_int(d);
            // Repeats a day apart at most, so that all of them lie near the occurrence.
            if (seconds > 0 && seconds <= 86400) {
                alarm.Repeat = std::clamp(icalproperty_get_repeat(repeat), 0, kMaxAlarmRepeats);
                alarm.Every = seconds;
            }
        }
        alarms.push_back(alarm);
    }
    return alarms;
}

std::optional<Reminder> ReminderOf(int32_t minutes) {
    Reminder r;
    r.On = true;
    r.DaysBefore = minutes >= 0 ? 0 : (-minutes + kMinutesPerDay - 1) / kMinutesPerDay;
    r.Minute = minutes + r.DaysBefore * kMinutesPerDay;
    if (r.DaysBefore > kMaxDaysBefore || r.Minute < 0 || r.Minute >= kMinutesPerDay)
        return std::nullopt;
    return r;
}

// Our reminder: the first alarm that Lunisol can represent.
icalcomponent* OwnAlarm(icalcomponent* event, Reminder* reminder = nullptr) {
    for (icalcomponent* a = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        const auto minutes = TriggerMinutes(a);
        if (!minutes)
            continue;
        if (const auto r = ReminderOf(*minutes)) {
            if (reminder)
                *reminder = *r;
            return a;
        }
    }
    return nullptr;
}

EventDate LunarEventDate(const LunarDate& l) { return {true, l.Year, l.Month, l.Day, l.IsLeap}; }

EventDate GregorianEventDate(CalendarDay day) {
    const CivilDate c = day.Date();
    return {false, c.Year, c.Month, c.Day, false};
}

// Day 30 from a month that lacked it (除夕 from a short 蜡月): the date as given, which the
// rule moved to `start` (the month's last day, or the next month's first), goes to the model.
bool GivenThirtieth(const ChineseRule& rule, CalendarDay start, const LunarDate& first,
                    Event& model) {
    if (rule.Months.size() != 1 || rule.Days.size() != 1)
        return false;
    for (const int32_t year : {first.Year, first.Year - 1}) {
        Event given = model;
        given.Date = {true, year, rule.Months[0].Month, rule.Days[0], rule.Months[0].Leap};
        if (IsMissingThirtieth(given.Date) && FirstDayOfEvent(given) == start) {
            model.Date = given.Date;
            return true;
        }
    }
    return false;
}

// The model of a lunar rule starting on `start` (as near as it goes), or why Lunisol cannot
// edit it.
std::optional<Problem> FillFromRule(const ChineseRule& rule, CalendarDay start, Event& model) {
    const std::optional<LunarDate> first = LunarDateOf(start);
    if (!first)
        return Say("its first day has no lunar date");
    model.Date = LunarEventDate(*first);
    model.SkipRule = rule.SkipRule;
    std::optional<Problem> why;
    if (rule.Monthly) {
        model.Repetition = Repeat::MonthlyLunar;
        model.MonthDays = rule.Days;
        if (!rule.Months.empty())
            why = Say(
                "a monthly lunar rule limited to some months, which the editor cannot represent");
    } else {
        model.Repetition = Repeat::YearlyLunar;
        const bool oneDay =
            rule.Days.empty() || (rule.Days.size() == 1 && rule.Days[0] == first->Day);
        const LunarMonthRef own{first->Month, first->IsLeap};
        if (oneDay && first->IsLeap && rule.SkipRule == Skip::Omit &&
            rule.Months == std::vector<LunarMonthRef>{{first->Month, false}, own})
            model.LeapAndRegular = true;
        else if (!(rule.Days.empty() && rule.Months.empty()) &&
                 !(oneDay && rule.Months == std::vector<LunarMonthRef>{own}) &&
                 !GivenThirtieth(rule, start, *first, model))
            why = Say("a lunar rule other than its first day's month and day");
    }
    if (!why && (rule.Interval != 1 || rule.Count > 0 || rule.Until))
        why = Say("a lunar rule with INTERVAL, COUNT or UNTIL, which the editor cannot represent");
    return why;
}

bool IsPlainYearly(const icalrecurrencetype& r, icaltimetype start) {
    if (r.freq != ICAL_YEARLY_RECURRENCE || r.interval != 1 || r.count != 0 ||
        !icaltime_is_null_time(r.until))
        return false;
    const auto onlyOne = [](const short* list, int value) {
        return list[0] == ICAL_RECURRENCE_ARRAY_MAX ||
               (list[0] == value && list[1] == ICAL_RECURRENCE_ARRAY_MAX);
    };
    for (const short* list :
         {r.by_second, r.by_minute, r.by_hour, r.by_day, r.by_year_day, r.by_week_no, r.by_set_pos})
        if (list[0] != ICAL_RECURRENCE_ARRAY_MAX)
            return false;
    return onlyOne(r.by_month, start.month) && onlyOne(r.by_month_day, start.day);
}

// The event of one VEVENT; nothing when it has no usable DTSTART.
std::optional<EventRecord> ReadEvent(icalcomponent* event, bool severalInFile, bool inCalendar,
                                     CalendarZones& zones) {
    EventRecord record;
    const ZonedTime zonedStart = zones.TimeOf(event, ICAL_DTSTART_PROPERTY);
    const icaltimetype start = zonedStart.Time;
    const auto startDay = LocalDay(start);
    if (!startDay)
        return std::nullopt;
    record.Start = *startDay;
    record.Timed = !start.is_date;
    record.LengthSeconds = LengthOf(event, start, zones);
    record.First = SpanOf(start, record.LengthSeconds);
    if (const char* uid = icalcomponent_get_uid(event))
        record.Uid = uid;
    if (const char* summary = icalcomponent_get_summary(event))
        record.Model.Title = summary;
    if (const char* note = icalcomponent_get_description(event))
        record.Model.Note = note;
    record.Model.Date = GregorianEventDate(record.Start);
    record.Rdates = DaysOf(event, ICAL_RDATE_PROPERTY, zones);
    record.Exdates = DaysOf(event, ICAL_EXDATE_PROPERTY, zones);

    Problem why; // the first reason it is read-only
    const auto readOnly = [&why](Problem problem) {
        if (why.English.empty())
            why = std::move(problem);
    };
    // Dates the event has but Lunisol cannot show: this reason comes before any other.
    const auto firstDayOnly = [&why, &record](Problem problem) {
        if (!record.FirstDayOnly)
            why = std::move(problem);
        record.FirstDayOnly = true;
    };
    if (!inCalendar)
        readOnly(Say("no VCALENDAR around the event"));
    if (severalInFile)
        readOnly(Say("the file holds more than one event"));
    if (record.Timed)
        readOnly(Say("a timed event"));
    if (!Properties(event, ICAL_XLICERROR_PROPERTY).empty())
        readOnly(Say("lines libical could not read"));
    const icaltimetype end = zones.TimeOf(event, ICAL_DTEND_PROPERTY).Time;
    if (!zones.Problem().English.empty())
        readOnly(Say("time zones that cannot be computed exactly: %1", {zones.Problem()}));
    if (!icaltime_is_null_time(end) && start.is_date) {
        const auto endDay = LocalDay(end);
        if (endDay && *endDay > record.Start + 1)
            readOnly(Say("an event of several days"));
    }
    const std::optional<LunarDate> startLunar = LunarDateOf(record.Start);
    if (!startLunar)
        readOnly(Say("a date outside 1901 to 2100"));

    const auto rrules = Properties(event, ICAL_RRULE_PROPERTY);
    const std::string ownRule = XValue(event, kRuleProperty);
    if (rrules.size() > 1)
        readOnly(Say("more than one RRULE"));
    if (!rrules.empty()) {
        const char* text = icalproperty_get_value_as_string(rrules.front());
        const std::string ruleText = text ? text : "";
        if (Upper(ruleText).find("RSCALE=") != std::string::npos &&
            Upper(ruleText).find("RSCALE=GREGORIAN") == std::string::npos) {
            Problem reason;
            record.Rule = ParseChineseRule(ruleText, &reason);
            if (!record.Rule)
                // Its first day alone would be a wrong answer given silently: say so.
                firstDayOnly(Say("an RRULE Lunisol cannot expand (%1), its first day alone shown",
                                 {reason}));
            else if (const auto r = FillFromRule(*record.Rule, record.Start, record.Model))
                readOnly(*r);
            if (!record.Rdates.empty())
                readOnly(Say("RDATEs beside a lunar RRULE"));
        } else {
            auto rule = std::make_shared<GregorianRule>();
            rule->Recurrence = icalproperty_get_rrule(rrules.front());
            rule->Recurrence.rscale = nullptr;
            rule->Start = start;
            rule->Zone = zonedStart.Zone;
            if (rule->Recurrence.freq == ICAL_NO_RECURRENCE) {
                firstDayOnly(Say("an RRULE libical cannot read, its first day alone shown"));
            } else if (RepeatsWithinADay(rule->Recurrence.freq)) { // its first date alone is shown
                firstDayOnly(Say("a repetition more often than daily"));
            } else {
                if (IsPlainYearly(rule->Recurrence, start)) {
                    record.Model.Repetition = Repeat::YearlyGregorian;
                    rule->PlainYearly = start.is_date;
                } else
                    readOnly(Say("a repetition Lunisol cannot edit"));
                record.Gregorian = std::move(rule);
            }
            if (!record.Rdates.empty())
                readOnly(Say("RDATEs beside an RRULE"));
        }
    } else if (!ownRule.empty()) {
        Problem reason;
        const auto rule = ParseChineseRule(ownRule, &reason);
        if (!rule) {
            readOnly(Say("%1 unreadable (%2)", {kRuleProperty, reason}));
        } else {
            if (const auto r = FillFromRule(*rule, record.Start, record.Model))
                readOnly(*r);
            std::vector<CalendarDay> listed = record.Rdates;
            listed.push_back(record.Start);
            std::vector<CalendarDay> ruled =
                ExpandChineseRule(*rule, record.Start, record.Start, kLastLunarTableDay);
            ruled.push_back(record.Start); // the first day is one whether or not the rule gives it
            record.DatesDifferFromRule =
                SortedDays(std::move(listed)) != SortedDays(std::move(ruled));
        }
    } else if (!record.Rdates.empty()) {
        readOnly(Say("RDATEs without a rule of Lunisol's"));
    } else if (Upper(XValue(event, kCalendarProperty)) == "CHINESE" && startLunar) {
        record.Model.Date = LunarEventDate(*startLunar);
    }

    Reminder reminder;
    if (!record.Timed && OwnAlarm(event, &reminder))
        record.Model.Remind = reminder;
    if (record.Timed) {
        record.Alarms = AlarmsOf(event);
        for (icalproperty* p : Properties(event, ICAL_RDATE_PROPERTY)) {
            const icaltimetype t = zones.TimeOf(p).Time;
            if (!icaltime_is_null_time(t) && icaltime_is_valid_time(t) && LocalMinute(t))
                record.TimedRdates.push_back(SpanOf(t, record.LengthSeconds));
        }
        std::sort(record.TimedRdates.begin(), record.TimedRdates.end(),
                  [](const LocalSpan& a, const LocalSpan& b) { return a.Start < b.Start; });
    }
    const std::string years = Upper(XValue(event, kYearsProperty));
    record.Model.Count = years == "BIRTHDAY"      ? YearCount::Birthday
                         : years == "ANNIVERSARY" ? YearCount::Anniversary
                                                  : YearCount::None;
    record.ReadOnly = !why.English.empty();
    record.ReadOnlyWhy = std::move(why);
    return record;
}

// Read-only with this reason, which says more than "the file holds more than one event";
// one that costs the event dates stays.
void MarkReadOnly(EventRecord& record, Problem why) {
    if (!record.FirstDayOnly)
        record.ReadOnlyWhy = std::move(why);
    record.ReadOnly = true;
}

// A VEVENT with RECURRENCE-ID changes the occurrence of its event that starts at that moment
// (RFC 5545 3.8.4.4): it is taken out and, unless cancelled, put in at the override's start.
void ApplyOverride(icalcomponent* e, EventRecord& master, CalendarZones& zones) {
    icalproperty* id = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
    const icaltimetype original = zones.TimeOf(id).Time;
    const auto replaced = LocalMinute(original);
    if (!replaced)
        return;
    if (icalparameter* range = icalproperty_get_first_parameter(id, ICAL_RANGE_PARAMETER);
        range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE) {
        MarkReadOnly(master, {"改的是这一次和以后各次（RANGE=THISANDFUTURE），只在这一次上显示",
                              "a change to an occurrence and all later ones (RANGE=THISANDFUTURE), "
                              "shown on that occurrence only"});
    }
    master.Replaced.push_back(*replaced);
    if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED)
        return;
    icaltimetype start = zones.TimeOf(e, ICAL_DTSTART_PROPERTY).Time;
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start))
        start = original;
    const bool ends = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY) ||
                      icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY);
    if (LocalMinute(start))
        master.Moved.push_back(
            SpanOf(start, ends ? LengthOf(e, start, zones) : master.LengthSeconds));
}

void SetX(icalcomponent* event, std::string_view name, const std::string& value) {
    RemoveAll(event, XProperties(event, name));
    if (value.empty())
        return;
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, std::string(name).c_str());
    icalcomponent_add_property(event, p);
}

void SetReminder(icalcomponent* event, const Event& e) {
    icalcomponent* alarm = OwnAlarm(event);
    if (!e.Remind.On) {
        if (alarm) {
            icalcomponent_remove_component(event, alarm);
            icalcomponent_free(alarm);
        }
        return;
    }
    if (!alarm) {
        alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_component(event, alarm);
    }
    RemoveAll(alarm, Properties(alarm, ICAL_TRIGGER_PROPERTY));
    RemoveAll(alarm, Properties(alarm, ICAL_DESCRIPTION_PROPERTY));
    const int32_t minutes = e.Remind.Minute - e.Remind.DaysBefore * kMinutesPerDay;
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(minutes * 60);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    // DISPLAY alarms need a DESCRIPTION: the title.
    icalcomponent_add_property(alarm, icalproperty_new_description(TrimmedTitle(e.Title).c_str()));
}

// Rewrites the event's own properties from the model; the rest stays as it is.
void Apply(icalcomponent* event, const Event& e, std::time_t now) {
    const std::vector<CalendarDay> days = AllDaysOfEvent(e);
    const CalendarDay first =
        days.empty() ? DayOfEventDate(e.Date).value_or(CalendarDay{}) : days.front();
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(now, 0, icaltimezone_get_utc_timezone());

    icalcomponent_set_summary(event, TrimmedTitle(e.Title).c_str());
    RemoveAll(event, Properties(event, ICAL_DESCRIPTION_PROPERTY));
    if (!e.Note.empty())
        icalcomponent_add_property(event, icalproperty_new_description(e.Note.c_str()));
    for (icalproperty_kind kind :
         {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_DURATION_PROPERTY, ICAL_RRULE_PROPERTY,
          ICAL_RDATE_PROPERTY, ICAL_DTSTAMP_PROPERTY, ICAL_LASTMODIFIED_PROPERTY})
        RemoveAll(event, Properties(event, kind));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_lastmodified(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(IcalDate(first)));
    icalcomponent_add_property(event, icalproperty_new_dtend(IcalDate(first + 1)));
    if (icalproperty* sequence = icalcomponent_get_first_property(event, ICAL_SEQUENCE_PROPERTY))
        icalproperty_set_sequence(sequence, icalproperty_get_sequence(sequence) + 1);

    std::string ownRule;
    if (e.Repetition == Repeat::YearlyGregorian) {
        icalrecurrencetype r;
        icalrecurrencetype_clear(&r);
        r.freq = ICAL_YEARLY_RECURRENCE;
        icalcomponent_add_property(event, icalproperty_new_rrule(r));
    } else if (const auto rule = RuleOfEvent(e)) {
        ownRule = FormatChineseRule(*rule);
        for (std::size_t i = 1; i < days.size(); ++i) {
            icaldatetimeperiodtype rdate{};
            rdate.time = IcalDate(days[i]);
            rdate.period = icalperiodtype_null_period();
            icalcomponent_add_property(event, icalproperty_new_rdate(rdate));
        }
    }
    SetX(event, kRuleProperty, ownRule);
    SetX(event, kCalendarProperty,
         e.Date.Lunar && e.Repetition == Repeat::None ? std::string("CHINESE") : std::string());
    SetX(event, kYearsProperty,
         e.Count == YearCount::Birthday      ? std::string("BIRTHDAY")
         : e.Count == YearCount::Anniversary ? std::string("ANNIVERSARY")
                                             : std::string());
    SetReminder(event, e);
}

} // namespace

std::optional<std::string> LunarRuleAsDates(std::string_view content, std::string_view ruleText,
                                            std::string* why) {
    const auto fail = [why](std::string reason) {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    const EventFileContent file = ParseEventFile(content);
    if (file.Events.size() != 1)
        return fail(file.Events.empty() ? file.Error : "more than one event");
    const EventRecord& record = file.Events.front();
    if (!record.Rule)
        return fail("no lunar RRULE Lunisol expands");
    if (record.Timed)
        return fail("a timed event");
    const IcalComponent root = ParseIcal(content);
    icalcomponent* master = nullptr;
    for (icalcomponent* e : EventsOf(root.get()))
        if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            master = e;
    if (!master)
        return fail("no event");
    const auto rrules = Properties(master, ICAL_RRULE_PROPERTY);
    std::string rule(ruleText);
    if (rule.empty()) {
        const char* text = icalproperty_get_value_as_string(rrules.front());
        rule = text ? text : "";
    }
    if (ParseChineseRule(rule) != record.Rule)
        return fail("the rule's text is not the rule libical read");
    RemoveAll(master, rrules);
    for (const CalendarDay day :
         ExpandChineseRule(*record.Rule, record.Start, record.Start + 1, kLastLunarTableDay)) {
        if (std::binary_search(record.Rdates.begin(), record.Rdates.end(), day))
            continue;
        icaldatetimeperiodtype rdate{};
        rdate.time = IcalDate(day);
        rdate.period = icalperiodtype_null_period();
        icalcomponent_add_property(master, icalproperty_new_rdate(rdate));
    }
    SetX(master, kRuleProperty, rule);
    std::string text = SerialisedCalendar(root.get());
    const EventFileContent again = ParseEventFile(text);
    if (again.Events.size() != 1 || again.Events.front().Uid != record.Uid ||
        again.Events.front().Occurrences(record.Start, kLastLunarTableDay) !=
            record.Occurrences(record.Start, kLastLunarTableDay))
        return fail("the dates would not read back the same");
    return text;
}

std::vector<CalendarDay> AllDaysOfEvent(const Event& e) {
    const std::optional<CalendarDay> day = FirstDayOfEvent(e);
    if (!day)
        return {};
    if (const auto rule = RuleOfEvent(e)) {
        // The first day is one whether or not the rule gives it (FORWARD from a missing 30th
        // starts on the next month's first, which that month's rule does not give).
        std::vector<CalendarDay> days = ExpandChineseRule(*rule, *day, *day, kLastLunarTableDay);
        if (days.empty() || days.front() != *day)
            days.insert(days.begin(), *day);
        return days;
    }
    if (e.Repetition != Repeat::YearlyGregorian)
        return {*day};
    // As RFC 5545 (and libical) repeat a date: 29 February only in leap years.
    std::vector<CalendarDay> days;
    const CivilDate first = day->Date();
    for (int year = first.Year; year <= kLastLunarTableYear; ++year)
        if (const auto d = CalendarDay::OfDate(year, first.Month, first.Day))
            days.push_back(*d);
    return days;
}

namespace {

// The dates of a plain yearly rule in first..last, at most `gather`: as RFC 5545 repeats a
// date, 29 February only in leap years.
void AddPlainYearly(CalendarDay start, CalendarDay first, CalendarDay last, std::size_t gather,
                    std::vector<CalendarDay>& out) {
    const CivilDate from = std::max(first, start).Date(), to = last.Date();
    const CivilDate date = start.Date();
    for (int year = from.Year; year <= to.Year && out.size() < gather; ++year)
        if (const auto day = CalendarDay::OfDate(year, date.Month, date.Day);
            day && *day >= first && *day <= last)
            out.push_back(*day);
}

// The starts, in the rule's zone, of the occurrences of a rule for libical's iterator whose
// local day lies in first..last, at most `gather`.
std::vector<icaltimetype> IteratorStarts(const GregorianRule& rule, CalendarDay startDay,
                                         CalendarDay first, CalendarDay last, std::size_t gather) {
    std::vector<icaltimetype> out;
    // The iterator looks for the next date up to UNTIL (else the year 2582), however long
    // that takes: it ends with the range asked (a day more, for the zones).
    icalrecurrencetype recurrence = rule.Recurrence;
    icaltimetype end = IcalDate(last + 2);
    end.is_date = rule.Start.is_date;
    end.zone = rule.Start.zone;
    if (icaltime_is_null_time(recurrence.until) || icaltime_compare(recurrence.until, end) > 0)
        recurrence.until = end;
    icalrecur_iterator* it = icalrecur_iterator_new(recurrence, rule.Start);
    if (!it)
        return out;
    // Jump close to the range where libical allows it (rules without COUNT).
    if (rule.Recurrence.count == 0 && first > startDay + 1) {
        icaltimetype from = IcalDate(first - 1);
        from.is_date = rule.Start.is_date;
        from.zone = rule.Start.zone;
        icalrecur_iterator_set_start(it, from);
    }
    // Each step is bounded, so a rule that never matches ends too.
    for (std::size_t steps = 0; steps < kMaxOccurrences && out.size() < gather; ++steps) {
        icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t))
            break;
        t.zone = rule.Start.zone;
        const auto day = LocalDay(t);
        if (!day || *day > last)
            break;
        if (*day >= first)
            out.push_back(t);
    }
    icalrecur_iterator_free(it);
    return out;
}

} // namespace

std::vector<CalendarDay> EventRecord::Occurrences(CalendarDay first, CalendarDay last,
                                                  std::size_t cap) const {
    std::vector<CalendarDay> out;
    if (first > last)
        return out;
    if (!Replaced.empty() || !Moved.empty()) {
        for (const DayOccurrence& o : Times(first, last, cap))
            if (out.empty() || out.back() != o.Day)
                out.push_back(o.Day);
        return out;
    }
    // EXDATEs come off at the end: gather as many more as they could take.
    const std::size_t gather =
        cap > kMaxOccurrences ? cap : cap + std::min(Exdates.size(), kMaxOccurrences);
    if (Rule)
        out = ExpandChineseRule(*Rule, Start, first, last, gather);
    if (Gregorian && Gregorian->PlainYearly)
        AddPlainYearly(Start, first, last, gather, out);
    else if (Gregorian)
        for (const icaltimetype& t : IteratorStarts(*Gregorian, Start, first, last, gather))
            out.push_back(LocalDay(t).value_or(first));
    if (Start >= first && Start <= last)
        out.push_back(Start);
    for (auto d = std::lower_bound(Rdates.begin(), Rdates.end(), first);
         d != Rdates.end() && *d <= last; ++d)
        out.push_back(*d);
    out = SortedDays(std::move(out));
    if (!Exdates.empty())
        std::erase_if(out, [this](CalendarDay d) {
            return std::binary_search(Exdates.begin(), Exdates.end(), d);
        });
    if (out.size() > cap)
        out.resize(cap);
    return out;
}

std::vector<DayOccurrence> EventRecord::Times(CalendarDay first, CalendarDay last,
                                              std::size_t cap) const {
    std::vector<DayOccurrence> out;
    if (first > last)
        return out;
    if (!Timed && Replaced.empty() && Moved.empty()) {
        for (const CalendarDay day : Occurrences(first, last, cap))
            out.push_back({day, std::nullopt});
        return out;
    }
    const std::size_t gather =
        cap > kMaxOccurrences ? cap
                              : cap + std::min(Exdates.size() + Replaced.size(), kMaxOccurrences);
    // The first occurrence's times on another day: a lunar rule's dates, a yearly date, RDATEs.
    const auto onDay = [this](CalendarDay day) {
        LocalSpan span = First;
        const int64_t shift = int64_t{day - Start} * kMinutesPerDay;
        span.Start += shift;
        if (span.End >= 0)
            span.End += shift;
        return span;
    };
    std::vector<CalendarDay> days;
    if (Rule)
        days = ExpandChineseRule(*Rule, Start, first, last, gather);
    if (Gregorian && Gregorian->PlainYearly)
        AddPlainYearly(Start, first, last, gather, days);
    if (!Timed)
        for (auto d = std::lower_bound(Rdates.begin(), Rdates.end(), first);
             d != Rdates.end() && *d <= last; ++d)
            days.push_back(*d);
    std::vector<LocalSpan> spans;
    for (const CalendarDay day : days)
        spans.push_back(onDay(day));
    if (Gregorian && !Gregorian->PlainYearly)
        for (const icaltimetype& t : IteratorStarts(*Gregorian, Start, first, last, gather))
            spans.push_back(SpanOf(t, LengthSeconds));
    spans.push_back(First);
    const auto byStart = [](const LocalSpan& a, const LocalSpan& b) { return a.Start < b.Start; };
    const int64_t from = MidnightOf(first), to = MidnightOf(last + 1);
    for (auto r =
             std::lower_bound(TimedRdates.begin(), TimedRdates.end(), LocalSpan{from}, byStart);
         r != TimedRdates.end() && r->Start < to; ++r)
        spans.push_back(*r);
    std::erase_if(spans, [&](const LocalSpan& s) {
        return s.Start < from || s.Start >= to ||
               std::binary_search(Exdates.begin(), Exdates.end(), DayOfMinute(s.Start)) ||
               std::binary_search(Replaced.begin(), Replaced.end(), s.Start);
    });
    for (auto m = std::lower_bound(Moved.begin(), Moved.end(), LocalSpan{from}, byStart);
         m != Moved.end() && m->Start < to; ++m)
        spans.push_back(*m);
    std::stable_sort(spans.begin(), spans.end(), byStart);
    spans.erase(
        std::unique(spans.begin(), spans.end(),
                    [](const LocalSpan& a, const LocalSpan& b) { return a.Start == b.Start; }),
        spans.end());
    if (spans.size() > cap)
        spans.resize(cap);
    for (const LocalSpan& s : spans) {
        DayOccurrence o{DayOfMinute(s.Start), std::nullopt};
        if (s.Timed) {
            const int64_t midnight = MidnightOf(o.Day);
            o.Time = ClockTimes{static_cast<int32_t>(s.Start - midnight),
                                s.End >= s.Start ? static_cast<int32_t>(std::min<int64_t>(
                                                       s.End - midnight, INT32_MAX))
                                                 : -1};
        }
        out.push_back(o);
    }
    return out;
}

std::optional<CalendarDay> EventRecord::NextOccurrence(CalendarDay from) const {
    // Look a year ahead first: almost every event has a date within it.
    for (int32_t span : {400, 200 * 366}) {
        const auto days = Occurrences(from, from + span, 1);
        if (!days.empty())
            return days.front();
    }
    return std::nullopt;
}

EventFileContent ParseEventFile(std::string_view content, const std::string& path,
                                ZoneBudget* budget) {
    EventFileContent file;
    if (content.size() > kMaxEventFileBytes) {
        file.Error =
            Fill(Tr("larger than %1 MB"), {IntegerText(kMaxEventFileBytes / (1024 * 1024))});
        return file;
    }
    if (!IsUtf8Text(content)) {
        file.Error = Tr("not UTF-8 text");
        return file;
    }
    const IcalComponent root = ParseIcal(content);
    if (!root) {
        file.Error = Tr("not an iCalendar file");
        return file;
    }
    const std::vector<icalcomponent*> all = EventsOf(root.get());
    std::vector<icalcomponent*> masters, overrides;
    for (icalcomponent* e : all)
        (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY) ? overrides : masters)
            .push_back(e);
    const uint64_t hash = ContentHash(content);
    CalendarZones zones(root.get(), budget);
    const bool inCalendar = icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT;
    const auto add = [&](icalcomponent* e) {
        auto record = ReadEvent(e, all.size() > 1, inCalendar, zones);
        if (record) {
            record->Path = path;
            record->Hash = hash;
            file.Events.push_back(std::move(*record));
        }
        return record.has_value();
    };
    for (icalcomponent* e : masters)
        add(e);
    std::map<std::string, std::size_t, std::less<>> byUid; // the first event of each UID
    for (std::size_t i = 0; i < file.Events.size(); ++i)
        byUid.emplace(file.Events[i].Uid, i);
    std::size_t applied = 0;
    for (icalcomponent* e : overrides) {
        const char* uid = icalcomponent_get_uid(e);
        const auto found = uid ? byUid.find(std::string_view(uid)) : byUid.end();
        if (found == byUid.end()) {
            // One occurrence sent alone (an invitation to it): an event of its own.
            if (add(e))
                MarkReadOnly(file.Events.back(),
                             Say("one occurrence of a repeating event that is not in the file"));
            continue;
        }
        EventRecord& master = file.Events[found->second];
        if (++applied > kMaxOverrides) {
            MarkReadOnly(master,
                         {"改动的日子超过 " + IntegerText(kMaxOverrides) + " 个，后面的没有算进来",
                          "more than " + IntegerText(kMaxOverrides) +
                              " changed occurrences; the later ones are left out"});
            continue;
        }
        ApplyOverride(e, master, zones);
    }
    for (EventRecord& record : file.Events) {
        std::sort(record.Replaced.begin(), record.Replaced.end());
        std::stable_sort(record.Moved.begin(), record.Moved.end(),
                         [](const LocalSpan& a, const LocalSpan& b) { return a.Start < b.Start; });
    }
    if (file.Events.empty())
        file.Error = Tr(all.empty() ? TrLater("no event in the file")
                                    : TrLater("no event with a start date"));
    return file;
}

std::string NewEventFileText(const Event& event, const std::string& uid, std::time_t now) {
    const IcalComponent root(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(root.get(), icalproperty_new_prodid("-//Lunisol//Lunisol//ZH"));
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_set_uid(vevent, uid.c_str());
    // A reminder's day blocks no time in anyone's free/busy.
    icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_component(root.get(), vevent);
    Apply(vevent, event, now);
    return SerialisedCalendar(root.get());
}

std::optional<std::string> EditedEventFileText(std::string_view content, const Event& event,
                                               std::time_t now, std::string* why) {
    const EventFileContent file = ParseEventFile(content);
    const auto fail = [why](std::string reason) {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    if (file.Events.empty())
        return fail(file.Error);
    if (file.Events.front().ReadOnly)
        return fail(Fill(Tr("the event is read-only: %1"), {file.Events.front().ReadOnlyWhy.Text}));
    const IcalComponent root = ParseIcal(content);
    std::vector<icalcomponent*> events = EventsOf(root.get());
    Apply(events.front(), event, now);
    std::string text = SerialisedCalendar(root.get());
    // What libical wrote must read back as the event it was, or nothing is written.
    const EventFileContent again = ParseEventFile(text);
    if (again.Events.empty() || again.Events.front().ReadOnly ||
        again.Events.front().Uid != file.Events.front().Uid)
        return fail(Tr("libical could not write the file back whole"));
    return text;
}

} // namespace lunisol::events
