#include "events/IcalZones.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace lunisol::events {

namespace {

// libical expands a zone up to five years past the year asked.
constexpr int kLastExpandedYear = kLastZonedYear + 6;

// What one year of an observance's rule may cost libical, by frequency, in units of about 7 µs
// (measured on libical 3.0 with rules that never match, its slowest case: a yearly one costs
// about 0.4 ms a year, a monthly one 1.3 ms, a daily one 1 to 2.5 ms).
long CostPerYear(icalrecurrencetype_frequency freq) {
    switch (freq) {
    case ICAL_DAILY_RECURRENCE: return 366;
    case ICAL_WEEKLY_RECURRENCE: return 160;
    case ICAL_MONTHLY_RECURRENCE: return 240;
    default: return 60;
    }
}

// The cost of a year of a yearly rule that finds its change in every year (measured: 13 µs).
constexpr long kEveryYearCost = 2;

int Values(const short* list, int size) {
    int n = 0;
    while (n < size && list[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// A yearly change (every zone has them) whose rule starts before any year a time is converted
// in: Outlook starts its zones in 1601. Started in the year before instead, on the same day
// and at the same time, it gives the same changes from then on for a small part of the work.
bool StartsEarly(const icalrecurrencetype& rule, int firstYear) {
    return rule.freq == ICAL_YEARLY_RECURRENCE && rule.count == 0 && rule.interval <= 1 &&
           firstYear < kFirstZonedYear - 1 &&
           (icaltime_is_null_time(rule.until) || rule.until.year >= kFirstZonedYear);
}

// The yearly rules that every client writes, which find a change in every year: a month and
// one weekday of it (the second Sunday of March, the last Sunday of October), or the first
// weekday after a day (BYMONTHDAY=8,...,14;BYDAY=SU), or the date of DTSTART itself.
bool MatchesEveryYear(const icalrecurrencetype& rule) {
    if (rule.freq != ICAL_YEARLY_RECURRENCE)
        return false;
    for (const short* list : {rule.by_year_day, rule.by_week_no, rule.by_set_pos})
        if (list[0] != ICAL_RECURRENCE_ARRAY_MAX)
            return false;
    const int months = Values(rule.by_month, ICAL_BY_MONTH_SIZE);
    const int days = Values(rule.by_day, ICAL_BY_DAY_SIZE);
    const int monthDays = Values(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    if (months == 0 && days == 0 && monthDays == 0)
        return true;
    if (months != 1 || days != 1)
        return false;
    const int ordinal = icalrecurrencetype_day_position(rule.by_day[0]);
    if (monthDays == 0)
        return ordinal >= -1 && ordinal <= 4;
    // Seven days in a row hold every weekday once.
    if (ordinal != 0 || monthDays != 7)
        return false;
    for (int i = 1; i < 7; ++i)
        if (rule.by_month_day[i] != rule.by_month_day[0] + i)
            return false;
    return rule.by_month_day[0] >= 1 && rule.by_month_day[0] + 6 <= 28;
}

bool IsObservance(icalcomponent* c) {
    const icalcomponent_kind kind = icalcomponent_isa(c);
    return kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT;
}

const char* TzidOf(icalcomponent* vtimezone) {
    icalproperty* id = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
    return id ? icalproperty_get_tzid(id) : nullptr;
}

// A name as IANA's zones are named: parts of letters, digits, '_', '+' and '-', each
// beginning with a letter, joined by '/'. Nothing else can lead libical's file look-up out of
// the zone folder, nor to a device or a pipe.
bool IsZoneName(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    bool partStart = true;
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (partStart && !letter)
            return false;
        partStart = c == '/';
        if (!letter && !partStart && !(c >= '0' && c <= '9') && c != '_' && c != '+' && c != '-')
            return false;
    }
    return !partStart;
}

icaltimetype RawTime(icalproperty* p) {
    if (icalproperty_isa(p) == ICAL_RDATE_PROPERTY) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        return icaltime_is_null_time(value.time) ? value.period.start : value.time;
    }
    icalvalue* value = icalproperty_get_value(p);
    if (!value)
        return icaltime_null_time();
    const icalvalue_kind kind = icalvalue_isa(value);
    if (kind != ICAL_DATETIME_VALUE && kind != ICAL_DATE_VALUE)
        return icaltime_null_time();
    return icalvalue_get_datetime(value);
}

std::string TextOf(icalcomponent* c) {
    char* raw = icalcomponent_as_ical_string_r(c);
    std::string text = raw ? raw : "";
    icalmemory_free_buffer(raw);
    return text;
}

// The zones made from VTIMEZONEs, by their text: every file that a client writes carries the
// same VTIMEZONE, which is made and expanded once for all of them. Kept while anything holds
// them. The folder is read on a thread of its own while the window's thread reads a file it
// edits or imports: the list is shared under a lock.
std::map<std::string, std::weak_ptr<icaltimezone>>& MadeZones() {
    static std::map<std::string, std::weak_ptr<icaltimezone>> made;
    return made;
}

std::mutex& MadeZonesLock() {
    static std::mutex lock;
    return lock;
}

IcalZone MadeZone(const std::string& text) {
    const std::lock_guard hold(MadeZonesLock());
    const auto found = MadeZones().find(text);
    return found == MadeZones().end() ? nullptr : found->second.lock();
}

// The zone of a usable VTIMEZONE, on a copy whose rules end after the last year that is ever
// asked for (libical's iterator would otherwise look for a rule's next change up to the year
// 2582, whether or not it ever comes), expanded at once to that year: libical expands a zone
// anew from its first change each time a later year is asked.
IcalZone OwnZone(icalcomponent* vtimezone, const std::string& text) {
    icalcomponent* copy = icalcomponent_new_clone(vtimezone);
    icaltimetype end = icaltime_null_time();
    end.year = kLastExpandedYear;
    end.month = 1;
    end.day = 1;
    for (icalcomponent* o = icalcomponent_get_first_component(copy, ICAL_ANY_COMPONENT); o;
         o = icalcomponent_get_next_component(copy, ICAL_ANY_COMPONENT)) {
        if (!IsObservance(o))
            continue;
        icalproperty* start = icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY);
        bool allEarly = start != nullptr;
        for (icalproperty* p = icalcomponent_get_first_property(o, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(o, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = icalproperty_get_rrule(p);
            allEarly = allEarly && StartsEarly(rule, icalproperty_get_dtstart(start).year);
            if (icaltime_is_null_time(rule.until) || rule.until.year > kLastExpandedYear) {
                rule.until = end;
                icalproperty_set_rrule(p, rule);
            }
        }
        if (allEarly && icalcomponent_get_first_property(o, ICAL_RRULE_PROPERTY)) {
            icaltimetype moved = icalproperty_get_dtstart(start);
            moved.year = kFirstZonedYear - 1;
            if (moved.month == 2 && moved.day == 29)
                moved.day = 28;
            icalproperty_set_dtstart(start, moved);
        }
    }
    icaltimezone* made = icaltimezone_new();
    if (!made || !icaltimezone_set_component(made, copy)) {
        icalcomponent_free(copy);
        if (made)
            icaltimezone_free(made, 1);
        return nullptr;
    }
    IcalZone zone(made, [](icaltimezone* z) { icaltimezone_free(z, 1); });
    icaltimetype last = icaltime_null_time();
    last.year = kLastZonedYear;
    last.month = 12;
    last.day = 31;
    int daylight = 0;
    icaltimezone_get_utc_offset(zone.get(), &last, &daylight);
    const std::lock_guard hold(MadeZonesLock());
    std::erase_if(MadeZones(), [](const auto& entry) { return entry.second.expired(); });
    MadeZones()[text] = zone;
    return zone;
}

} // namespace

IcalZone SystemZone(std::string_view tzid) {
    // "/freeassociation.sourceforge.net/Asia/Shanghai", "/mozilla.org/20070129_1/Asia/Shanghai":
    // the name is what follows one of the slashes.
    std::vector<std::string_view> names{tzid};
    if (tzid.starts_with('/'))
        for (std::size_t at = 0; at != std::string_view::npos; at = tzid.find('/', at + 1))
            names.push_back(tzid.substr(at + 1));
    for (const std::string_view name : names) {
        if (!IsZoneName(name))
            continue;
        if (icaltimezone* zone = icaltimezone_get_builtin_timezone(std::string(name).c_str()))
            return IcalZone(zone, [](icaltimezone*) {});
    }
    return nullptr;
}

std::optional<Problem> ZoneProblem(icalcomponent* vtimezone, long* cost) {
    long total = 0;
    for (icalcomponent* o = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); o;
         o = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        if (!IsObservance(o))
            continue;
        icalproperty* start = icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY);
        const int firstYear = start ? std::max(0, icalproperty_get_dtstart(start).year) : 0;
        for (icalproperty* p = icalcomponent_get_first_property(o, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(o, ICAL_ANY_PROPERTY)) {
            if (icalproperty_isa(p) == ICAL_RDATE_PROPERTY) {
                ++total;
                continue;
            }
            if (icalproperty_isa(p) != ICAL_RRULE_PROPERTY)
                continue;
            const icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (rule.freq == ICAL_NO_RECURRENCE)
                continue; // libical cannot read it, and expands nothing of it
            if (RepeatsWithinADay(rule.freq))
                return Say("an observance repeating more often than daily");
            if (Values(rule.by_hour, ICAL_BY_HOUR_SIZE) > 1 ||
                Values(rule.by_minute, ICAL_BY_MINUTE_SIZE) > 1 ||
                Values(rule.by_second, ICAL_BY_SECOND_SIZE) > 1)
                return Say("an observance changing more than once a day");
            const int from = StartsEarly(rule, firstYear) ? kFirstZonedYear - 1 : firstYear;
            int lastYear = kLastExpandedYear;
            if (!icaltime_is_null_time(rule.until))
                lastYear = std::min(lastYear, rule.until.year);
            const long years = std::max(0, lastYear - from + 1);
            const long perYear = MatchesEveryYear(rule) ? kEveryYearCost : CostPerYear(rule.freq);
            total += years * perYear / std::max<short>(1, rule.interval) + 1;
        }
    }
    if (cost)
        *cost = total;
    return std::nullopt;
}

IcalZone CalendarZones::Find(std::string_view tzid) {
    if (const auto found = FZones.find(tzid); found != FZones.end())
        return found->second;
    // A name of the system's zones means that zone, as other clients take it: the VTIMEZONE
    // beside it is a copy at best (Apple's Asia/Shanghai ends its last summer time before it
    // ends, and would stay an hour ahead ever since), and costs nothing to expand.
    IcalZone zone = SystemZone(tzid);
    icalcomponent* vtimezone = nullptr;
    if (!zone && FRoot)
        for (icalcomponent* tz = icalcomponent_get_first_component(FRoot, ICAL_VTIMEZONE_COMPONENT);
             tz; tz = icalcomponent_get_next_component(FRoot, ICAL_VTIMEZONE_COMPONENT))
            if (const char* id = TzidOf(tz); id && tzid == id) {
                vtimezone = tz;
                break;
            }
    if (vtimezone) {
        const std::string text = TextOf(vtimezone);
        zone = MadeZone(text); // made for another file already: costs nothing more
        long cost = 0;
        std::optional<events::Problem> problem;
        if (!zone) {
            problem = ZoneProblem(vtimezone, &cost);
            if (!problem && (FSpent + cost > kFileZoneBudget || (FShared && cost > FShared->Left)))
                problem = Say("time zones too costly to expand");
        }
        if (!zone && !problem) {
            FSpent += cost;
            if (FShared)
                FShared->Left -= cost;
            zone = OwnZone(vtimezone, text);
        } else if (problem && FProblem.English.empty()) {
            FProblem = Say("%1: the time zone %2", {*problem, tzid});
        }
    }
    FZones.emplace(std::string(tzid), zone);
    return zone;
}

ZonedTime CalendarZones::TimeOf(icalproperty* property) {
    ZonedTime out;
    if (!property)
        return out;
    out.Time = RawTime(property);
    if (out.Time.is_date || icaltime_is_utc(out.Time))
        return out;
    out.Time.zone = nullptr;
    if (icalparameter* tz = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER))
        if (const char* name = icalparameter_get_tzid(tz))
            if ((out.Zone = Find(name)))
                out.Time = icaltime_set_timezone(&out.Time, out.Zone.get());
    return out;
}

ZonedTime CalendarZones::TimeOf(icalcomponent* component, icalproperty_kind kind) {
    return TimeOf(icalcomponent_get_first_property(component, kind));
}

} // namespace lunisol::events
