#include "events/ImportCalendar.h"

#include "calendar/DateServices.h"
#include "calendar/HolidayFile.h"
#include "calendar/RegularFile.h"
#include "calendar/Translate.h"
#include "events/EventFile.h"
#include "events/ContentHash.h"
#include "events/EventFolder.h"
#include "events/IcalText.h"
#include "events/IcalZones.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>

namespace lunisol::events {

namespace {

const std::string kLimitMb = IntegerText(kMaxImportBytes / (1024 * 1024));

// Why an event of the file is left out, then which: its title, else its place in the file.
Problem Refusal(icalcomponent* event, std::size_t place, const Problem& why) {
    const char* summary = icalcomponent_get_summary(event);
    const Problem name = summary && *summary
                             ? Say("“%1”", {TrimmedTitle(summary)})
                             : Say("event %1", {IntegerText(static_cast<int64_t>(place + 1))});
    return Say("%1: %2", {why, name});
}

bool HasErrors(icalcomponent* c) {
    if (icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY))
        return true;
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        if (HasErrors(child))
            return true;
    return false;
}

// The TZIDs that the component's properties (and its alarms') name.
void CollectZones(icalcomponent* c, std::set<std::string>& zones) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY))
        for (icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER); tz;
             tz = icalproperty_get_next_parameter(p, ICAL_TZID_PARAMETER))
            if (const char* id = icalparameter_get_tzid(tz))
                zones.insert(id);
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        CollectZones(child, zones);
}

std::string Uid(icalcomponent* event) {
    const char* uid = icalcomponent_get_uid(event);
    return uid ? uid : "";
}

// A UID for an event that has none, from its content, so that importing the same file again
// finds it in the folder.
std::string UidFromContent(icalcomponent* event) {
    char* raw = icalcomponent_as_ical_string_r(event);
    const uint64_t hash = ContentHash(raw ? raw : "");
    icalmemory_free_buffer(raw);
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(text) + "@lunisol-import";
}

bool IsOverride(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

// The calendars of the file: one, several (libical puts them under an XROOT), or none.
std::vector<icalcomponent*> Calendars(icalcomponent* root) {
    std::vector<icalcomponent*> out;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        out.push_back(root);
    else if (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT)
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
             c; c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            out.push_back(c);
    return out;
}

// A calendar of its own for one event: the source's PRODID and CALSCALE (never its METHOD,
// which a stored calendar object must not carry), the zones named, the master, its overrides.
std::string EventText(icalcomponent* calendar, icalcomponent* master,
                      const std::vector<icalcomponent*>& overrides, const std::string& uid) {
    const IcalComponent out(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(out.get(), icalproperty_new_version("2.0"));
    icalproperty* prodid = icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY);
    icalcomponent_add_property(out.get(), prodid
                                              ? icalproperty_new_clone(prodid)
                                              : icalproperty_new_prodid("-//Lunisol//Lunisol//ZH"));
    if (icalproperty* scale = icalcomponent_get_first_property(calendar, ICAL_CALSCALE_PROPERTY))
        icalcomponent_add_property(out.get(), icalproperty_new_clone(scale));
    std::set<std::string> zones;
    CollectZones(master, zones);
    for (icalcomponent* o : overrides)
        CollectZones(o, zones);
    for (icalcomponent* tz = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
         tz; tz = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty* id = icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY);
        const char* name = id ? icalproperty_get_tzid(id) : nullptr;
        if (name && zones.erase(name))
            icalcomponent_add_component(out.get(), icalcomponent_new_clone(tz));
    }
    icalcomponent* event = icalcomponent_new_clone(master);
    if (Uid(master).empty())
        icalcomponent_set_uid(event, uid.c_str());
    icalcomponent_add_component(out.get(), event);
    for (icalcomponent* o : overrides)
        icalcomponent_add_component(out.get(), icalcomponent_new_clone(o));
    return SerialisedCalendar(out.get());
}

// Why the file written would not read back as the one event it was made of, or nothing.
std::optional<Problem> ReadBackProblem(const std::string& text, const std::string& uid,
                                       ZoneBudget& zones) {
    if (text.size() > kMaxEventFileBytes)
        return Say("larger than %1 MB", {IntegerText(kMaxEventFileBytes / (1024 * 1024))});
    const EventFileContent file = ParseEventFile(text, {}, &zones);
    if (file.Events.empty())
        return Say("no readable DTSTART");
    if (file.Events.size() != 1 || file.Events.front().Uid != uid)
        return Say("does not read back whole");
    return std::nullopt;
}

// The RRULE of each VEVENT of the content as the other client wrote it (unfolded; empty
// where there is none), in the order of the file, which is libical's order of the events.
std::vector<std::string> WrittenRules(std::string_view content) {
    std::vector<std::string> rules;
    const auto upper = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return out;
    };
    const auto line = [&](const std::string& text) {
        const std::string head = upper(std::string_view(text).substr(0, 12));
        if (head == "BEGIN:VEVENT")
            rules.emplace_back();
        else if (!rules.empty() && rules.back().empty() && head.starts_with("RRULE") &&
                 (text.size() > 5 && (text[5] == ':' || text[5] == ';')))
            if (const std::size_t colon = text.find(':'); colon != std::string::npos)
                rules.back() = text.substr(colon + 1);
    };
    std::string current;
    for (std::size_t at = 0; at < content.size();) {
        std::size_t end = content.find('\n', at);
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view piece = content.substr(at, end - at);
        if (piece.ends_with('\r'))
            piece.remove_suffix(1);
        if (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) {
            current += piece.substr(1);
        } else {
            line(current);
            current = piece;
        }
        at = end + 1;
    }
    line(current);
    return rules;
}

// Another client's lunar RRULE (RSCALE) on an all-day event in our own form, which every
// server takes (Radicale refuses RSCALE, and a sync would fail on it from then on), with its
// rule as written; the text as it was where that cannot be done exactly.
std::string InOwnForm(std::string text, icalcomponent* master, const std::string& written) {
    icalproperty* rrule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
    const char* read = rrule ? icalproperty_get_value_as_string(rrule) : nullptr;
    if (!read || !ParseChineseRule(read))
        return text;
    // The words as written where they mean what libical read (else libical's own).
    const std::string rule =
        ParseChineseRule(written) == ParseChineseRule(read) ? written : std::string();
    if (auto own = LunarRuleAsDates(text, rule))
        return std::move(*own);
    return text;
}

} // namespace

ImportFile ReadImportFile(std::string_view content, const std::set<std::string>& known) {
    ImportFile file;
    if (content.size() > kMaxImportBytes) {
        file.Error = Say("larger than %1 MB", {kLimitMb});
        return file;
    }
    if (!IsUtf8Text(content)) {
        file.Error = Say("not UTF-8 text");
        return file;
    }
    const IcalComponent root = ParseIcal(content);
    const std::vector<icalcomponent*> calendars =
        root ? Calendars(root.get()) : std::vector<icalcomponent*>{};
    if (calendars.empty()) {
        file.Error = Say("not an iCalendar file");
        return file;
    }
    std::set<std::string> taken = known;
    const std::vector<std::string> written = WrittenRules(content);
    std::size_t place = 0, events = 0, vevents = 0;
    ZoneBudget budget; // for the whole file, however many calendars and events it holds
    for (icalcomponent* calendar : calendars) {
        // The overrides of each UID, to go with their master.
        std::map<std::string, std::vector<icalcomponent*>> overrides;
        std::vector<icalcomponent*> masters;
        std::map<icalcomponent*, std::string> rules; // each master's RRULE as written
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             e; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++vevents) {
            if (IsOverride(e)) {
                overrides[Uid(e)].push_back(e);
            } else {
                masters.push_back(e);
                if (vevents < written.size())
                    rules[e] = written[vevents];
            }
        }
        std::set<std::string> mastered;
        CalendarZones zones(calendar, &budget);
        for (icalcomponent* master : masters) {
            const std::size_t at = place++;
            ++events;
            if (file.Events.size() >= kMaxImportEvents) {
                file.Refused.push_back(Refusal(
                    master, at, Say("more than %1 events", {IntegerText(kMaxImportEvents)})));
                continue;
            }
            std::string uid = Uid(master);
            if (uid.empty())
                uid = UidFromContent(master);
            if (taken.count(uid)) {
                ++file.Skipped;
                mastered.insert(uid);
                continue;
            }
            const icaltimetype start = zones.TimeOf(master, ICAL_DTSTART_PROPERTY).Time;
            if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start)) {
                file.Refused.push_back(Refusal(master, at, Say("no DTSTART")));
                continue;
            }
            std::vector<icalcomponent*> own;
            mastered.insert(uid);
            if (const auto found = overrides.find(uid); found != overrides.end())
                own = found->second;
            if (HasErrors(master) || std::any_of(own.begin(), own.end(), HasErrors)) {
                file.Refused.push_back(Refusal(master, at, Say("lines libical could not read")));
                continue;
            }
            std::string text =
                InOwnForm(EventText(calendar, master, own, uid), master, rules[master]);
            if (const auto problem = ReadBackProblem(text, uid, budget)) {
                file.Refused.push_back(Refusal(master, at, *problem));
                continue;
            }
            taken.insert(uid);
            file.Events.push_back({uid, std::move(text)});
        }
        for (const auto& [uid, list] : overrides)
            if (!mastered.count(uid))
                for (icalcomponent* o : list)
                    file.Refused.push_back(
                        Refusal(o, place++, Say("an override (RECURRENCE-ID) without its event")));
    }
    if (events == 0 && file.Refused.empty())
        file.Error = Say("no event in the file");
    return file;
}

ImportResult ImportCalendar(const std::string& folder, std::string_view content) {
    ImportResult result;
    std::set<std::string> known;
    for (const EventRecord& event : ReadEventFolder(folder).Events)
        known.insert(event.Uid);
    ImportFile file = ReadImportFile(content, known);
    result.Error = std::move(file.Error);
    result.Skipped = file.Skipped;
    result.Refused = std::move(file.Refused);
    for (const ImportedEvent& event : file.Events) {
        const WriteResult written = WriteNewEventFile(folder, event.Uid, event.Text);
        if (written.Status == WriteStatus::Written) {
            ++result.Imported;
            result.Written.push_back(written.Path);
        } else {
            const std::string title =
                TrimmedTitle(ParseEventFile(event.Text).Events.front().Model.Title);
            result.Refused.push_back(Say(
                "%1: %2", {Say("cannot be written (%1)", {written.Why}), Say("“%1”", {title})}));
        }
    }
    return result;
}

ImportResult ImportCalendarFile(const std::string& folder, const std::string& path) {
    if (folder.empty()) {
        ImportResult result;
        result.Error = Say("no events folder: neither XDG_DATA_HOME nor HOME is an absolute path");
        return result;
    }
    std::string error;
    const auto content =
        ReadRegularFile(path, kMaxImportBytes, [&error](const std::string& e) { error = e; });
    if (!content) {
        ImportResult result;
        result.Error = error.empty() ? Say("no such file") : Problem{error, error};
        return result;
    }
    return ImportCalendar(folder, *content);
}

std::string ImportSummary(const ImportResult& result) {
    if (result.Error)
        return Fill(Tr("Nothing imported: %1."), {result.Error->Text});
    std::string text = result.Skipped > 0
                           ? Fill(Tr("Events imported: %1; already there, skipped: %2."),
                                  {IntegerText(result.Imported), IntegerText(result.Skipped)})
                           : Fill(Tr("Events imported: %1."), {IntegerText(result.Imported)});
    if (!result.Refused.empty()) {
        text += "\n\n" + Fill(Tr("Not imported (%1):"),
                              {IntegerText(static_cast<int64_t>(result.Refused.size()))});
        for (const Problem& problem : result.Refused)
            text += "\n" + problem.Text;
    }
    return text;
}

} // namespace lunisol::events
