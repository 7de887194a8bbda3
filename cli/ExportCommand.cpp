#include "calendar/Translate.h"
#include "calendar/DateServices.h"
#include "cli/Commands.h"
#include "export/IcsExport.h"

#include <ctime>
#include <memory>

namespace lunisol::cli {

// lunisol-cal export [--from DATE] [--to DATE] [--dir DIR] [--events] [--terms] [--festivals]
// [--holidays] [-o FILE]
ContentWriter RunExport(const ParsedArguments& arguments, const Context& context,
                        Diagnostics& diagnostics) {
    if (!arguments.Positionals.empty())
        throw UsageError(Tr("export takes no arguments besides its options (the file: -o FILE)"));
    const ics::ExportRange defaults =
        ics::DefaultExportRange(*CalendarDay::Of(PresentMoment(arguments, context)));
    const DateRange range = ParseRange(arguments, {defaults.First, defaults.Last});
    ics::ExportKinds kinds{arguments.Has("--events"), arguments.Has("--terms"),
                           arguments.Has("--festivals"), arguments.Has("--holidays")};
    if (!kinds.Terms && !kinds.Festivals && !kinds.Holidays)
        kinds.Events = true;
    auto content = std::make_shared<events::FolderContent>();
    if (kinds.Events)
        *content = ReadEvents(EventFolderOf(arguments, context.EventFolder), arguments.Has("--dir"),
                              diagnostics);
    const std::time_t now = std::time(nullptr);
    return [content, range, kinds, now](const TextSink& sink) {
        ics::WriteExportCalendar(*content, range.From, range.To, kinds, now, sink);
    };
}

} // namespace lunisol::cli
