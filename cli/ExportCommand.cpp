#include "calendar/DateServices.h"
#include "cli/Commands.h"
#include "export/IcsExport.h"

#include <cmath>
#include <ctime>

namespace lunisol::cli {

// lunisol-cal export [--from DATE] [--to DATE] [--dir DIR] [--events] [--terms] [--festivals]
// [--holidays] [-o FILE]
std::string RunExport(const ParsedArguments& arguments, const Context& context,
                      Diagnostics& diagnostics) {
    if (!arguments.Positionals.empty())
        throw UsageError("export takes no arguments besides its options (the file: -o FILE)");
    const ics::ExportRange defaults =
        ics::DefaultExportRange(static_cast<int32_t>(std::floor(PresentMoment(arguments, context))));
    const DateRange range = ParseRange(
        arguments, {static_cast<DateSerial>(defaults.First), static_cast<DateSerial>(defaults.Last)});
    ics::ExportKinds kinds{arguments.Has("--events"), arguments.Has("--terms"),
                           arguments.Has("--festivals"), arguments.Has("--holidays")};
    if (!kinds.Terms && !kinds.Festivals && !kinds.Holidays)
        kinds.Events = true;
    events::FolderContent content;
    if (kinds.Events)
        content = ReadEvents(EventFolderOf(arguments, context.EventFolder), arguments.Has("--dir"),
                             diagnostics);
    return ics::ExportCalendar(content, static_cast<int32_t>(range.From),
                               static_cast<int32_t>(range.To), kinds, std::time(nullptr));
}

} // namespace lunisol::cli
