#include "export/IcsExport.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/Festivals.h"
#include "calendar/Holidays.h"
#include "calendar/RegularFile.h"
#include "calendar/SolarTerms.h"
#include "events/CompactDate.h"
#include "events/IcalDate.h"
#include "events/IcalText.h"
#include "events/Occurrences.h"
#include "texts/HolidayTexts.h"
#include "texts/PanelTexts.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace lunisol::ics {

namespace {

using Component = events::IcalComponent;

// The CATEGORIES of the days that are not the user's.
constexpr const char* kTermCategory = "节气";
constexpr const char* kFestivalCategory = "节日";
constexpr const char* kOffCategory = "放假";
constexpr const char* kWorkCategory = "调休上班";

std::string LunarText(CalendarDay day) {
    const std::optional<LunarDate> lunar = LunarDateOf(day);
    return lunar ? "农历" + LunarDateTextOf(*lunar) : std::string();
}

// An all-day VEVENT on `day` with the properties every kind has.
icalcomponent* DayEvent(const std::string& uid, CalendarDay day, const std::string& summary,
                        const std::string& description, icaltimetype stamp) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(events::IcalDate(day)));
    icalcomponent_add_property(event, icalproperty_new_dtend(events::IcalDate(day + 1)));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    if (!description.empty())
        icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    return event;
}

std::string Serialised(icalcomponent* component) {
    char* text = icalcomponent_as_ical_string_r(component);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// The file as it is made: each VEVENT written out (in pieces of some size) as soon as it is
// made, so that what is held grows with one event, not with the file.
class TOutput {
public:
    explicit TOutput(const TextSink& sink) : FSink(sink) {}
    ~TOutput() { Flush(); }
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    void Text(std::string_view text) {
        FBuffer += text;
        if (FBuffer.size() >= kPiece)
            Flush();
    }
    // Writes the component and frees it.
    void Add(icalcomponent* component) {
        const Component owned(component);
        Text(Serialised(component));
    }
    void Flush() {
        if (!FBuffer.empty())
            FSink(FBuffer);
        FBuffer.clear();
    }

private:
    static constexpr std::size_t kPiece = 64 * 1024;
    const TextSink& FSink;
    std::string FBuffer;
};

// A day that is not the user's: shown, but not busy.
void AddMarkedDay(TOutput& out, const std::string& uid, CalendarDay day, const std::string& summary,
                  const std::string& description, const char* category, icaltimetype stamp) {
    icalcomponent* event = DayEvent(uid, day, summary, description, stamp);
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_property(event, icalproperty_new_categories(category));
    out.Add(event);
}

// The VALARMs of each event as its file holds them (read again: the model keeps one
// reminder, a file of another client may hold several). Only those relative to the start
// fit every occurrence.
class TAlarms {
public:
    const std::vector<Component>& Of(const events::EventRecord& record) {
        auto [it, added] = FByEvent.try_emplace(record.Path + "\n" + record.Uid);
        if (added)
            it->second = Read(record);
        return it->second;
    }

private:
    static std::vector<Component> Read(const events::EventRecord& record) {
        std::vector<Component> alarms;
        const auto content =
            ReadRegularFile(record.Path, events::kMaxEventFileBytes, [](const std::string&) {});
        if (!content)
            return alarms;
        const Component root = events::ParseIcal(*content);
        if (!root)
            return alarms;
        std::vector<icalcomponent*> vevents;
        if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT)
            vevents.push_back(root.get());
        for (icalcomponent* c =
                 icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
             c; c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
            vevents.push_back(c);
        for (icalcomponent* vevent : vevents) {
            const char* uid = icalcomponent_get_uid(vevent);
            if (icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY) ||
                (uid ? std::string(uid) : std::string()) != record.Uid)
                continue;
            for (icalcomponent* a =
                     icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
                 a; a = icalcomponent_get_next_component(vevent, ICAL_VALARM_COMPONENT)) {
                icalproperty* trigger = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
                if (trigger && icaltime_is_null_time(icalproperty_get_trigger(trigger).time))
                    alarms.emplace_back(icalcomponent_new_clone(a));
            }
            break;
        }
        return alarms;
    }

    std::map<std::string, std::vector<Component>> FByEvent;
};

void AddOccurrences(TOutput& out, const events::FolderContent& content, CalendarDay first,
                    CalendarDay last, icaltimetype stamp) {
    TAlarms alarms;
    std::set<std::pair<const events::EventRecord*, CalendarDay>> made; // an event's day once
    for (const events::Occurrence& o : events::OccurrencesIn(content, first, last)) {
        const events::EventRecord& record = *o.Event;
        if (!made.insert({&record, o.Day}).second)
            continue;
        std::string description = LunarText(o.Day);
        if (!record.Model.Note.empty())
            description += (description.empty() ? "" : "\n\n") + record.Model.Note;
        icalcomponent* event = DayEvent(record.Uid + "-" + events::CompactDate(o.Day), o.Day,
                                        record.Model.Title, description, stamp);
        for (const Component& alarm : alarms.Of(record))
            icalcomponent_add_component(event, icalcomponent_new_clone(alarm.get()));
        out.Add(event);
    }
}

void AddCalendarDays(TOutput& out, CalendarDay first, CalendarDay last, ExportKinds kinds,
                     icaltimetype stamp) {
    // The terms, festivals and notices are known in the years of the lunar tables.
    first = std::max(first, kFirstLunarTableDay);
    last = std::min(last, kLastLunarTableDay);
    for (CalendarDay day = first; day <= last; ++day) {
        const std::string date = events::CompactDate(day);
        const DateSerial d = day.Start();
        if (kinds.Terms && SolarTermOfDate(d) >= 0)
            AddMarkedDay(out, "lunisol-term-" + date, day, SolarTermNameOfDate(d),
                         "交节: " + TermMomentText(d) + " (北京时间)", kTermCategory, stamp);
        if (kinds.Festivals) {
            std::string names;
            for (const std::string& name : FestivalNamesOf(d))
                names += (names.empty() ? "" : " ") + name;
            if (!names.empty())
                AddMarkedDay(out, "lunisol-festival-" + date, day, names, LunarText(day),
                             kFestivalCategory, stamp);
        }
        if (kinds.Holidays)
            if (const auto mark = HolidayOf(d))
                AddMarkedDay(out, "lunisol-holiday-" + date, day, HolidayCaption(d),
                             HolidayHintLine(d),
                             mark->Kind == HolidayKind::Off ? kOffCategory : kWorkCategory, stamp);
    }
}

} // namespace

ExportRange DefaultExportRange(CalendarDay today) {
    const int year = today.Date().Year;
    return {*CalendarDay::OfDate(year, 1, 1),
            *CalendarDay::OfDate(std::min(year + 10, 9999), 12, 31)};
}

void WriteExportCalendar(const events::FolderContent& content, CalendarDay first, CalendarDay last,
                         ExportKinds kinds, std::time_t now, const TextSink& sink) {
    icalerror_set_errors_are_fatal(0);
    // The calendar's own lines, then its events one by one, then its end: as libical writes
    // the whole calendar.
    const Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid(std::string(kExportProductId).c_str()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    std::string head = Serialised(calendar.get());
    constexpr std::string_view kEnd = "END:VCALENDAR\r\n";
    if (head.ends_with(kEnd))
        head.resize(head.size() - kEnd.size());
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(now, 0, icaltimezone_get_utc_timezone());
    TOutput out(sink);
    out.Text(head);
    if (kinds.Events)
        AddOccurrences(out, content, first, last, stamp);
    AddCalendarDays(out, first, last, kinds, stamp);
    out.Text(kEnd);
}

std::string ExportCalendar(const events::FolderContent& content, CalendarDay first,
                           CalendarDay last, ExportKinds kinds, std::time_t now) {
    std::string out;
    WriteExportCalendar(content, first, last, kinds, now,
                        [&out](std::string_view piece) { out += piece; });
    return out;
}

} // namespace lunisol::ics
