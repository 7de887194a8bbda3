#include "cli/Commands.h"
#include "events/ImportCalendar.h"

#include <algorithm>

namespace lunisol::cli {

// lunisol-cal import FILE [--dir DIR]: what «导入…» does, with the same summary; the reasons in
// English go to standard error.
std::string RunImport(const ParsedArguments& arguments, const Context& context,
                      Diagnostics& diagnostics) {
    if (arguments.Positionals.size() != 1)
        throw UsageError("import takes one file: lunisol-cal import FILE [--dir DIR]");
    const events::ImportResult result =
        events::ImportCalendarFile(EventFolderOf(arguments, context.EventFolder), arguments.Positionals[0]);
    if (result.Error) {
        diagnostics.Lines += result.Error->English + "\n";
        diagnostics.Status = 2;
    }
    for (const events::Problem& refused : result.Refused) {
        diagnostics.Lines += "not imported: " + refused.English + "\n";
        diagnostics.Status = std::max(diagnostics.Status, 1);
    }
    return events::ImportSummary(result) + "\n";
}

} // namespace lunisol::cli
