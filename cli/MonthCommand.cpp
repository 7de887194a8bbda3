#include "calendar/Translate.h"
#include "cli/Commands.h"
#include "cli/MonthGrid.h"

namespace lunisol::cli {

// lunisol-cal [-3 | -y] [-M | -S] [-H DATE] [[MONTH] YEAR]: a year alone prints the whole
// year, as cal does.
std::string RunMonth(const ParsedArguments& arguments, const Context& context, Diagnostics&) {
    if (arguments.Has("-3") && arguments.Has("-y"))
        throw UsageError(Tr("-3 and -y cannot be given together"));
    if (arguments.Has("-M") && arguments.Has("-S"))
        throw UsageError(Tr("-M and -S cannot be given together"));
    const auto& words = arguments.Positionals;
    if (words.size() > 2)
        throw UsageError(Tr("too many arguments: at most MONTH and YEAR"));

    const DateSerial today = DayStartOf(PresentMoment(arguments, context));
    const CivilDate present = SplitDate(today);
    int year = present.Year;
    int month = present.Month;
    if (words.size() == 2) {
        month = ParseNumber(words[0], 1, 12, Tr("the month"));
        year = ParseNumber(words[1], 1, 9999, Tr("the year"));
    } else if (words.size() == 1) {
        year = ParseNumber(words[0], 1, 9999, Tr("the year"));
    }
    GridOptions options;
    options.FirstWeekday = arguments.Has("-M") ? 2 : arguments.Has("-S") ? 1 : context.FirstWeekday;
    options.Today = today;
    options.Highlight = context.Terminal;
    if (arguments.Has("-y") || (words.size() == 1 && !arguments.Has("-3")))
        return YearText(year, options);
    if (arguments.Has("-3"))
        return ThreeMonthsText(year, month, options);
    return MonthText(year, month, options);
}

} // namespace lunisol::cli
