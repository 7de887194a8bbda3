#include "calendar/Translate.h"
#include "calendar/DateServices.h"
#include "cli/Commands.h"
#include "export/IcsExport.h"

#include <cmath>
#include <ctime>
#include <memory>

namespace lunisol::cli {

// lunisol-cal export [--from DATE] [--to DATE] [--dir DIR] [--events] [--terms] [--festivals]
// [--holidays] [-o FILE]
ContentWriter RunExport(const ParsedArguments& arguments, const Context& context,
                        Diagnostics& diagnostics) {
    if (!arguments.Positionals.empty())
        throw UsageError(Tr("export takes no arguments besides its options (the file: -o FILE)"));
    const ics::ExportRange defaults = ics::DefaultExportRange(
        static_cast<int32_t>(std::floor(PresentMoment(arguments, context))));
    const DateRange range = ParseRange(arguments, {static_cast<DateSerial>(defaults.First),
                                                   static_cast<DateSerial>(defaults.Last)});
    ics::ExportKinds kinds{arguments.Has("--events"), arguments.Has("--terms"),
                           arguments.Has("--festivals"), arguments.Has("--holidays")};
    if (!kinds.Terms && !kinds.Festivals && !kinds.Holidays)
        kinds.Events = true;
    auto content = std::make_shared<events::FolderContent>();
    if (kinds.Events)
        *content = ReadEvents(EventFolderOf(arguments, context.EventFolder), arguments.Has("--dir"),
                              diagnostics);
    const auto first = static_cast<int32_t>(range.From), last = static_cast<int32_t>(range.To);
    const std::time_t now = std::time(nullptr);
    return [content, first, last, kinds, now](const TextSink& sink) {
        ics::WriteExportCalendar(*content, first, last, kinds, now, sink);
    };
}

} // namespace lunisol::cli
