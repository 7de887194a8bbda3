#include "calendar/Translate.h"
#include "texts/PanelTexts.h"
#include "calendar/DateCn.h"
#include "calendar/Festivals.h"
#include "calendar/Holidays.h"
#include "calendar/SolarTerms.h"
#include "cli/BarText.h"
#include "cli/Commands.h"
#include "cli/DayReport.h"
#include "texts/TrayTexts.h"

#include <nlohmann/json.hpp>

namespace lunisol::cli {

std::string MarkupEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::vector<std::string> BarClasses(const DayReport& report) {
    const DateSerial d = report.Day.Start();
    std::vector<std::string> classes;
    if (!FestivalNamesOf(d).empty())
        classes.emplace_back("festival");
    if (SolarTermOfDate(d) >= 0)
        classes.emplace_back("term");
    if (const auto mark = HolidayOf(d))
        classes.emplace_back(mark->Kind == HolidayKind::Off ? "holiday" : "workday");
    if (!report.Events.empty())
        classes.emplace_back("event");
    return classes;
}

std::string FormatBarText(std::string_view format, const DayReport& report) {
    const DateSerial d = report.Day.Start();
    const auto value = [&](std::string_view name) -> std::optional<std::string> {
        if (name == "lunar_month")
            return LunarMonthInDate(d);
        if (name == "lunar_day")
            return LunarDayNameOfDate(d);
        if (name == "term")
            return SolarTermNameOfDate(d);
        if (name == "festival") {
            std::string joined;
            for (const std::string& festival : FestivalNamesOf(d))
                joined += (joined.empty() ? "" : " ") + festival;
            return joined;
        }
        if (name == "year_pillar")
            return StemBranchOf(report.Pillars.Year);
        if (name == "date")
            return DateText(d);
        return std::nullopt;
    };
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '{') {
            text += format[i];
            continue;
        }
        const size_t close = format.find('}', i);
        const std::string_view name =
            format.substr(i + 1, close == std::string_view::npos ? close : close - i - 1);
        const auto replacement = close == std::string_view::npos ? std::nullopt : value(name);
        if (!replacement)
            throw UsageError(
                Fill(Tr("--format: unknown placeholder %1 (known: %2)"),
                     {"'{" + std::string(name) + (close == std::string_view::npos ? "'" : "}'"),
                      kBarPlaceholders}));
        text += *replacement;
        i = close;
    }
    return text;
}

// lunisol-cal bar [--format TEXT] [--plain]
std::string RunBar(const ParsedArguments& arguments, const Context& context,
                   Diagnostics& diagnostics) {
    if (!arguments.Positionals.empty())
        throw UsageError(Tr("bar takes no arguments besides its options"));
    const DateSerial now = PresentMoment(arguments, context);
    RequireLunarTables(now, Tr("today"));
    const events::FolderContent events = DayEvents(context, now, diagnostics);
    const DayReport report = ReportOn(now, &events);
    const std::string text =
        FormatBarText(arguments.Value("--format").value_or(std::string(kDefaultBarFormat)), report);
    if (arguments.Has("--plain"))
        return text + "\n";
    std::string tooltip = DayText(report);
    tooltip.pop_back(); // the last line's break
    const nlohmann::ordered_json bar{{"text", MarkupEscaped(text)},
                                     {"tooltip", MarkupEscaped(tooltip)},
                                     {"class", BarClasses(report)}};
    // A holiday file's name that is no UTF-8 never reaches here (its reader refuses it); should
    // one, it shows as U+FFFD rather than ending the command.
    return bar.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace lunisol::cli
