#include "calendar/DateServices.h"
#include "cli/Commands.h"
#include "cli/IcsExport.h"

#include <algorithm>
#include <ctime>

namespace lunisol::cli {

// lunisol-cal export [--from DATE] [--to DATE] [--dir DIR] [--events] [--terms] [--festivals]
// [--holidays] [-o FILE]
std::string RunExport(const ParsedArguments& arguments, const Context& context,
                      Diagnostics& diagnostics) {
    if (!arguments.Positionals.empty())
        throw UsageError("export takes no arguments besides its options (the file: -o FILE)");
    // 1 January of this year to 31 December ten years on.
    const int year = SplitDate(PresentMoment(arguments, context)).Year;
    const DateRange range = ParseRange(arguments, {MakeDate(year, 1, 1), MakeDate(std::min(year + 10, 9999), 12, 31)});
    ExportKinds kinds{arguments.Has("--events"), arguments.Has("--terms"),
                      arguments.Has("--festivals"), arguments.Has("--holidays")};
    if (!kinds.Terms && !kinds.Festivals && !kinds.Holidays)
        kinds.Events = true;
    events::FolderContent content;
    if (kinds.Events)
        content = ReadEvents(EventFolderOf(arguments, context.EventFolder), arguments.Has("--dir"),
                             diagnostics);
    return ExportCalendar(content, static_cast<int32_t>(range.From),
                          static_cast<int32_t>(range.To), kinds, std::time(nullptr));
}

} // namespace lunisol::cli
