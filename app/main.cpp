// The program: one window with its tray icon, until the tray menu (or the end of the session,
// or SIGTERM / SIGINT) ends it. A second start shows the running program's window and ends.
// With --hidden (the login start) the window waits in the notification area, or shows where
// there is none.
#include "app/Application.h"
#include "app/EndSignals.h"
#include "app/widgets/Glyphs.h"
#include "app/HelperProgram.h"
#include "app/LocaleSettings.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/StaleFiles.h"
#include "app/version/FileVersion.h"
#include "app/window/Unit1.h"
#include "calendar/HolidayFolders.h"
#include "calendar/Translate.h"

#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// --help and --version answer on standard output, with no display and no running program.
bool AnswersAlone(int argc, char** argv) {
    using lunisol::Tr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s lunisol [--hidden] [%s]\n", Tr("usage:"), Tr("Qt options"));
            std::printf("%s\n%s\n",
                        Tr("       lunisol --update-holidays\n       lunisol --help | --version"),
                        Tr("A desktop calendar for the Chinese lunisolar calendar. --hidden starts "
                           "it in the notification area; --update-holidays fetches the public "
                           "holidays of the years to come, and ends. See lunisol(1)."));
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("lunisol %s\n", lunisol::GetFileVersionText("/proc/self/exe").c_str());
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    lunisol::StartTranslations();
    // Before anything of Qt's GUI or the hand-over to a running program: the update runs with
    // no display, and beside a running window (which sees the new file by itself).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--update-holidays") == 0) {
            // The other arguments go along: the update refuses them as bad use.
            std::copy(argv + i + 1, argv + argc, argv + i);
            return ExecHelperProgram("lunisol-update-holidays", argc - 2, argv + 1);
        }
    }
    if (AnswersAlone(argc, argv))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
    TApplication application(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Lunisol"));
    // The file dialogs and the message boxes' buttons in the user's language.
    InstallQtTranslation(MessagesLocale());
    const bool hidden = TApplication::arguments().contains(QStringLiteral("--hidden"));
    TSingleInstance instance;
    if (hidden ? instance.HandToRunningQuietly() : instance.HandToRunning())
        return 0; // the running program goes on (and shows its window when asked to)
    TApplication::setWindowIcon(PictureIcon(TPicture::Program));
    // Closing the window only hides it; the tray menu ends the program.
    TApplication::setQuitOnLastWindowClosed(false);
    lunisol::SetRegional(RegionalFromLocale(QLocale::system()));
    // The holiday notices of later years that the user or the system added.
    std::vector<std::string> holidayProblems = lunisol::InstallHolidayFiles();

    // Now that this start is the running program, before it writes anything.
    ClearStaleTemporaryFiles(TSettings::DefaultPath());
    TSettings settings(TSettings::DefaultPath());
    TForm1 Form1(nullptr, &settings);
    Form1.SetHolidayProblems(std::move(holidayProblems));
    QObject::connect(&instance, &TSingleInstance::ShowRequested, &Form1, [&Form1] {
        Form1.N1Click();
        Form1.setWindowState(Form1.windowState() & ~Qt::WindowMinimized);
        Form1.activateWindow();
    });
    EndOnSignals(&Form1, [&Form1] { Form1.N3Click(); });
    if (const QScreen* screen = Form1.screen())
        Form1.move(screen->availableGeometry().center() - Form1.rect().center());
    if (hidden)
        Form1.StartHidden();
    else
        Form1.show();
    return TApplication::exec();
}
