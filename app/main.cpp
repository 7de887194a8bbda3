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
#include "app/window/Unit1.h"
#include "calendar/HolidayFolders.h"

#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <cstring>

int main(int argc, char** argv) {
    // Before anything of Qt's GUI or the hand-over to a running program: the update runs with
    // no display, and beside a running window (which sees the new file by itself).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--update-holidays") == 0) {
            // The other arguments go along: the update refuses them as bad use.
            std::copy(argv + i + 1, argv + argc, argv + i);
            return ExecHelperProgram("lunisol-update-holidays", argc - 2, argv + 1);
        }
    }
    TApplication application(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Lunisol"));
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
