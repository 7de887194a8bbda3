// The window's thread while the events folder is read: how long it takes to answer a key
// while a folder of N files (default 10,000) is read at the start, and how busy it is when a
// sync replaces one file of that folder. Runs the real window on Qt's offscreen platform,
// with a home of its own in a temporary folder.
//
// Usage: bench_window_events [N] [CHANGES]
#include "EventFiles.h"
#include "app/Application.h"
#include "app/events/EventBook.h"
#include "app/window/Unit1.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// When a posted key reaches the grid.
class TKeyWatch : public QObject {
public:
    explicit TKeyWatch(QElapsedTimer& clock) : FClock(clock) {}
    qint64 Arrived = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            Arrived = FClock.nsecsElapsed();
        return false;
    }

private:
    QElapsedTimer& FClock;
};

// The time the thread's event loop is awake, between its waits.
class TBusy {
public:
    explicit TBusy(QElapsedTimer& clock) : FClock(clock) {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { Awake(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { Blocks(); });
    }
    void Start() {
        Total = Longest = 0;
        FSince = FClock.nsecsElapsed();
        FCounting = true;
    }
    void Stop() {
        Blocks();
        FCounting = false;
    }
    qint64 Total = 0, Longest = 0;

private:
    void Awake() { FSince = FClock.nsecsElapsed(); }
    void Blocks() {
        if (!FCounting || FSince < 0)
            return;
        const qint64 stretch = FClock.nsecsElapsed() - FSince;
        Total += stretch;
        Longest = std::max(Longest, stretch);
        FSince = -1;
    }
    QElapsedTimer& FClock;
    qint64 FSince = -1;
    bool FCounting = false;
};

double Ms(qint64 ns) { return ns / 1e6; }

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int changes = argc > 2 ? std::atoi(argv[2]) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_DIRS", (home.path() + "/none").toUtf8());
    const std::string folder = (home.path() + "/data/lunisol/events").toStdString();
    std::filesystem::create_directories(folder);
    lunisol::bench::FillEventFolder(folder, count);
    // Older than the reading's doubt about files changed just before it.
    QTest::qSleep(2100);

    TApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    TBusy busy(clock);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitFor([&] { return form.EventBook(); }))
        return 1;

    // Keys while the folder is read: a Right every 20 ms, posted as the window system would.
    TKeyWatch watch(clock);
    form.CnCalendar1->installEventFilter(&watch);
    std::vector<double> answers;
    const qint64 readingFrom = clock.nsecsElapsed();
    while (!form.EventBook()->HasRead()) {
        watch.Arrived = -1;
        const qint64 posted = clock.nsecsElapsed();
        QCoreApplication::postEvent(form.CnCalendar1,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        QCoreApplication::postEvent(
            form.CnCalendar1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
        QTest::qWait(20);
        if (!QTest::qWaitFor([&] { return watch.Arrived >= 0; }, 60000))
            return 1;
        answers.push_back(Ms(watch.Arrived - posted));
    }
    const double readMs = Ms(clock.nsecsElapsed() - readingFrom);
    std::sort(answers.begin(), answers.end());
    std::printf("%d files: read in %.0f ms after the first frame; %zu keys meanwhile, answered in "
                "%.2f ms (median), %.2f ms (longest)\n",
                count, readMs, answers.size(), answers.empty() ? 0.0 : answers[answers.size() / 2],
                answers.empty() ? 0.0 : answers.back());

    // A sync replaces one file: the window's thread from the change to the new marks.
    std::vector<double> totals, longest;
    for (int round = 1; round <= changes; ++round) {
        QTest::qWait(300);
        bool changed = false;
        const auto connection =
            QObject::connect(form.EventBook(), &TEventBook::Changed, [&] { changed = true; });
        busy.Start();
        const std::string path = folder + "/1.ics";
        std::ofstream(folder + "/.1.ics.new", std::ios::binary)
            << lunisol::bench::EventFileText(10 * round + 1);
        std::filesystem::rename(folder + "/.1.ics.new", path);
        if (!QTest::qWaitFor([&] { return changed; }, 60000))
            return 1;
        QTest::qWait(50); // what the marks' change repaints
        busy.Stop();
        QObject::disconnect(connection);
        totals.push_back(Ms(busy.Total));
        longest.push_back(Ms(busy.Longest));
    }
    std::sort(totals.begin(), totals.end());
    std::sort(longest.begin(), longest.end());
    std::printf(
        "one file replaced: the window's thread busy %.2f ms in all (median of %d), longest "
        "stretch %.2f ms\n",
        totals[totals.size() / 2], changes, longest[longest.size() / 2]);
    return 0;
}
