// Several event files at once, as a folder that a sync fills holds them (the files split at a
// line "--lunisol-file--"): zones named in several files, VTIMEZONEs with and without DST rules
// and with odd observance rules, overrides and alarms. Each file reads, then the folder's days
// are expanded as the window, the reminders and the list expand them; every date stays sorted,
// within the range and the cap. A hang is a finding too (scripts/fuzz gives each input a time
// limit).
#include "FuzzCheck.h"
#include "events/EventFile.h"
#include "events/Occurrences.h"
#include "events/Reminders.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kSeparator = "\n--lunisol-file--\n";
constexpr std::size_t kMaxFiles = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol::events;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    FolderContent folder;
    // One file's share of zone work for all of them, so that an input stays within the time
    // limit under the sanitizers.
    ZoneBudget zones{kFileZoneBudget};
    std::size_t from = 0;
    for (std::size_t files = 0; from <= input.size() && files < kMaxFiles; ++files) {
        const std::size_t end = std::min(input.find(kSeparator, from), input.size());
        EventFileContent file = ParseEventFile(input.substr(from, end - from),
                                               "f" + std::to_string(files) + ".ics", &zones);
        Check(file.Events.empty() != file.Error.empty());
        for (EventRecord& e : file.Events)
            folder.Events.push_back(std::move(e));
        from = end + kSeparator.size();
    }

    const lunisol::CalendarDay first{401}, last{73415}; // 1901-02-04 .. 2100-12-31
    const lunisol::CalendarDay monthFirst{46000}, monthLast{46041};
    for (const EventRecord& e : folder.Events) {
        const std::vector<lunisol::CalendarDay> days = e.Occurrences(first, last, 300);
        Check(days.size() <= 300 && std::is_sorted(days.begin(), days.end()) &&
              std::adjacent_find(days.begin(), days.end()) == days.end());
        Check(days.empty() || (days.front() >= first && days.back() <= last));
        if (const auto next = e.NextOccurrence(monthFirst))
            Check(*next >= monthFirst);
    }
    const std::vector<Occurrence> month = OccurrencesIn(folder, monthFirst, monthLast);
    Check(std::is_sorted(month.begin(), month.end(),
                         [](const Occurrence& a, const Occurrence& b) { return a.Day < b.Day; }));
    for (const Occurrence& o : month)
        Check(o.Day >= monthFirst && o.Day <= monthLast);
    const ReminderPlan plan = PlanReminders(folder.Events, 46000.5, 46000.5, TShownReminders{});
    Check(!plan.Next || *plan.Next > 46000.5);
    return 0;
}
