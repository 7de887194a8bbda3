#include "calendar/Translate.h"
#include "calendar/DateServices.h"
#include "cli/Commands.h"
#include "cli/EventList.h"

#include <nlohmann/json.hpp>

namespace lunisol::cli {

DateSerial SameDayYearsOn(DateSerial d, int years) {
    const CivilDate date = SplitDate(d);
    if (date.Year + years > 9999) // the calendar's last day
        return MakeDate(9999, 12, 31);
    DateSerial later = 0;
    // 29 February of a year that has none: the 28th.
    if (!TryEncodeDatePart(date.Year + years, date.Month, date.Day, later))
        TryEncodeDatePart(date.Year + years, date.Month, 28, later);
    return later;
}

// lunisol-cal events [--from DATE] [--to DATE] [--dir DIR] [--json]
std::string RunEvents(const ParsedArguments& arguments, const Context& context,
                      Diagnostics& diagnostics) {
    if (!arguments.Positionals.empty())
        throw UsageError(Tr("events takes no arguments besides its options"));
    const CalendarDay today = *CalendarDay::Of(PresentMoment(arguments, context));
    const DateRange range =
        ParseRange(arguments, {today, *CalendarDay::Of(SameDayYearsOn(today.Start(), 1))});
    const std::string folder = EventFolderOf(arguments, context.EventFolder);
    const events::FolderContent content = ReadEvents(folder, arguments.Has("--dir"), diagnostics);
    const auto list = OccurrencesIn(content, range.From, range.To);
    if (arguments.Has("--json")) {
        auto array = nlohmann::ordered_json::array();
        for (const Occurrence& occurrence : list)
            array.push_back(OccurrenceJson(occurrence));
        return array.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    }
    std::string text;
    for (const Occurrence& occurrence : list)
        text += OccurrenceLine(occurrence);
    return text;
}

} // namespace lunisol::cli
