#include "calendar/Translate.h"
#include "cli/Commands.h"
#include "events/ImportCalendar.h"

namespace lunisol::cli {

// lunisol-cal import FILE [--dir DIR]: what «导入…» does, with the same summary; the reasons go
// to standard error as well.
std::string RunImport(const ParsedArguments& arguments, const Context& context,
                      Diagnostics& diagnostics) {
    if (arguments.Positionals.size() != 1)
        throw UsageError(Tr("import takes one file: lunisol-cal import FILE [--dir DIR]"));
    const events::ImportResult result = events::ImportCalendarFile(
        EventFolderOf(arguments, context.EventFolder), arguments.Positionals[0]);
    // Whatever was left out is a file not taken whole: status 2, as for a file not read.
    if (result.Error)
        diagnostics.Lines += Fill(Tr("cannot import the file: %1 (%2)"),
                                  {arguments.Positionals[0], result.Error->Text}) +
                             "\n";
    for (const events::Problem& refused : result.Refused)
        diagnostics.Lines += Fill(Tr("not imported: %1"), {refused.Text}) + "\n";
    if (result.Error || !result.Refused.empty())
        diagnostics.Status = 2;
    return events::ImportSummary(result) + "\n";
}

} // namespace lunisol::cli
