// lunisol-cal: the lunar calendar on the command line, from the window's own libraries and
// without Qt, so that it starts in a few milliseconds.
#include "calendar/Translate.h"
#include "calendar/DateServices.h"
#include "calendar/HolidayFolders.h"
#include "calendar/WeekStart.h"
#include "cli/Program.h"

#include <clocale>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace lunisol;
    // The locale decides the first weekday and the messages' language; the output is UTF-8
    // whatever it is.
    std::setlocale(LC_TIME, "");
    StartTranslations();
    cli::Context context;
    context.Now = SystemLocalNow();
    context.Terminal = isatty(STDOUT_FILENO) == 1;
    context.FirstWeekday = FirstWeekdayOfLocale() + 1; // counted from 1 = Sunday here
    // The users' and the system's holiday files, as the window reads them; their problems go
    // to standard error and do not stop the command.
    InstallHolidayFiles("lunisol-cal");
    context.EventFolder = events::EventFolderPath(DataFolderEnvironment::FromProcess());

    const std::vector<std::string> words(argv + 1, argv + argc);
    // A long export goes out as it is made.
    const cli::RunResult result = cli::RunProgram(words, context, [](std::string_view piece) {
        std::fwrite(piece.data(), 1, piece.size(), stdout);
    });
    std::fwrite(result.Out.data(), 1, result.Out.size(), stdout);
    std::fwrite(result.Error.data(), 1, result.Error.size(), stderr);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "lunisol-cal: %s\n", Tr("cannot write to standard output"));
        return 2;
    }
    return result.Status;
}
