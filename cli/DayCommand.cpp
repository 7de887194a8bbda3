#include "calendar/Translate.h"
#include "cli/Commands.h"
#include "cli/DayReport.h"

#include <nlohmann/json.hpp>

namespace lunisol::cli {

// lunisol-cal day [--json] [DATE[THH:MM]]
std::string RunDay(const ParsedArguments& arguments, const Context& context,
                   Diagnostics& diagnostics) {
    const auto& words = arguments.Positionals;
    if (words.size() > 1)
        throw UsageError(Tr("too many arguments: day takes one DATE or DATETHH:MM"));
    const DateSerial now = PresentMoment(arguments, context);
    const bool minuteGiven = !words.empty() && words[0].find('T') != std::string::npos;
    DateSerial moment = words.empty() ? now : ParseMinute(words[0], Tr("the day"));
    if (!words.empty() && !minuteGiven)
        moment = DefaultMoment(moment, now);
    RequireLunarTables(moment, Tr("the day"));
    const events::FolderContent events = DayEvents(context, moment, diagnostics);
    const DayReport report = ReportOn(moment, &events);
    if (arguments.Has("--json"))
        return DayJson(report).dump(2, ' ', false,
                                    nlohmann::ordered_json::error_handler_t::replace) +
               "\n";
    return DayText(report);
}

} // namespace lunisol::cli
