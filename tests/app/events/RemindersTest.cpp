// Reminders on the wall clock, sent to a notification server of the test's own (a Python one on
// a private session bus) that records what it gets: each at its time, none twice across clock
// jumps and restarts, a missed one at the start, the default action asking for the day, and
// the fallback where no server answers.
#include "app/events/DesktopNotifier.h"
#include "app/events/EventBook.h"
#include "app/events/ReminderClock.h"
#include "events/EventFolder.h"
#include "app/WindowFixture.h"
#include "events/Inputs.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

namespace lunisol::test {
namespace {

std::string S(const QString& s) { return s.toStdString(); }

class RemindersTest : public CleanServices {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000))
            GTEST_SKIP() << "no dbus-daemon to start a bus with";
        address = QString::fromUtf8(daemon.readLine().trimmed());
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("reminders-test")));
        ASSERT_TRUE(bus->isConnected());
        folder = home.filePath("events").toStdString();
        state = home.filePath("state/reminders-shown").toStdString();
    }
    void TearDown() override {
        if (server.state() != QProcess::NotRunning) {
            server.closeWriteChannel();
            server.terminate();
            server.waitForFinished(5000);
        }
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("reminders-test"));
        daemon.terminate();
        daemon.waitForFinished(5000);
        CleanServices::TearDown();
    }
    void StartServer() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(LUNISOL_TESTS_DIR "/e2e/notification_server.py")});
        ASSERT_TRUE(server.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return Lines().contains("ready"); }, 10000));
    }
    // What the server printed so far.
    QStringList Lines() {
        output += QString::fromUtf8(server.readAllStandardOutput());
        return output.split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList Notified() {
        return Lines().filter(QRegularExpression(QStringLiteral("^notify ")));
    }
    void Add(events::Event event) {
        const events::WriteResult written = events::CreateEventFile(folder, event, 1'800'000'000);
        ASSERT_EQ(written.Status, events::WriteStatus::Written) << written.Why;
    }
    // 妈妈生日 on 农历八月十五 (2027-09-15), told the day before at 09:00; 结婚纪念日 on
    // 13 September, told the day before at 09:00.
    void AddTwoEvents() {
        events::Event birthday;
        birthday.Title = "妈妈生日";
        birthday.Date = {.Lunar = true, .Year = 1960, .Month = 8, .Day = 15};
        birthday.Repetition = events::Repeat::YearlyLunar;
        birthday.Remind = {.On = true, .DaysBefore = 1, .Minute = 9 * 60};
        Add(birthday);
        events::Event wedding;
        wedding.Title = "结婚纪念日";
        wedding.Date = {.Lunar = false, .Year = 2015, .Month = 9, .Day = 13};
        wedding.Repetition = events::Repeat::YearlyGregorian;
        wedding.Remind = {.On = true, .DaysBefore = 1, .Minute = 9 * 60};
        Add(wedding);
    }
    // The window's wiring, on the private bus.
    struct Wiring {
        Wiring(RemindersTest& test)
            : book(test.folder, nullptr), clock(&book, test.state, nullptr),
              notifier(*test.bus,
                       [this](const QString& s, const QString& b) { elsewhere << s + u'\t' + b; }) {
            QObject::connect(&clock, &TReminderClock::Remind, &notifier, &TDesktopNotifier::Notify);
            QObject::connect(&book, &TEventBook::Changed, &clock, &TReminderClock::Replan);
            EXPECT_TRUE(QTest::qWaitFor([this] { return book.HasRead(); }, 5000));
        }
        TEventBook book;
        TReminderClock clock;
        TDesktopNotifier notifier;
        QStringList elsewhere;
    };

    QTemporaryDir home;
    QProcess daemon;
    QProcess server;
    QString address;
    QString output;
    std::unique_ptr<QDBusConnection> bus;
    std::string folder;
    std::string state;
};

TEST_F(RemindersTest, EachReminderIsToldOnceAtItsTime) {
    StartServer();
    AddTwoEvents();
    DateSerial now = At(2027, 9, 14, 8, 0);
    SetClock([&now] { return now; });
    {
        Wiring wiring(*this);
        // At the start: the wedding's reminder (yesterday 09:00) was missed.
        wiring.clock.Replan();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Notified().size() == 1; }, 5000)) << S(output);
        EXPECT_EQ(S(Notified()[0]), "notify 1\tLunisol\torg.example.Lunisol\t结婚纪念日\t"
                                    "已错过 · 昨天 · 农历八月十三 · 2027年9月13日\tdefault|显示");
        // Not yet 09:00: nothing more.
        wiring.clock.Replan();
        QTest::qWait(300);
        EXPECT_EQ(Notified().size(), 1);
        // 09:00 has passed (a timer that woke late, a resume): the birthday, once.
        now = At(2027, 9, 14, 9, 0, 30);
        wiring.clock.Replan();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Notified().size() == 2; }, 5000)) << S(output);
        EXPECT_EQ(S(Notified()[1]), "notify 2\tLunisol\torg.example.Lunisol\t妈妈生日\t"
                                    "明天 · 农历八月十五 · 2027年9月15日\tdefault|显示");
        // The clock set back and forward again: nothing twice.
        now = At(2027, 9, 14, 8, 30);
        wiring.clock.Replan();
        now = At(2027, 9, 14, 9, 5);
        wiring.clock.Replan();
        QTest::qWait(300);
        EXPECT_EQ(Notified().size(), 2);

        // The notification's default action asks for the birthday's day.
        QSignalSpy asked(&wiring.notifier, &TDesktopNotifier::DayAsked);
        server.write("invoke 2 default\n");
        ASSERT_TRUE(asked.wait(5000));
        EXPECT_EQ(asked.front().front().value<lunisol::CalendarDay>(),
                  *lunisol::CalendarDay::OfDate(2027, 9, 15));
        EXPECT_TRUE(wiring.elsewhere.isEmpty());
    }
    // The next start, the same day and a jump of a day later: the state file remembers both.
    for (const DateSerial later : {At(2027, 9, 14, 10), At(2027, 9, 15, 10)}) {
        now = later;
        Wiring wiring(*this);
        wiring.clock.Replan();
        QTest::qWait(300);
        EXPECT_EQ(Notified().size(), 2) << later;
    }
}

// A wall clock set past the calendar's years tells nothing and does not stop the clock: set
// right again, the reminders due come.
TEST_F(RemindersTest, AClockOutsideTheCalendarTellsNothingUntilItIsRight) {
    AddTwoEvents();
    DateSerial now = At(2027, 9, 14, 8, 0);
    SetClock([&now] { return now; });
    Wiring wiring(*this);
    // The folder's first reading already told the wedding's missed reminder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wiring.elsewhere.size() == 1; }, 5000));
    for (const DateSerial wrong : {1e10, -1e10, double(kLastDay) + 1.5}) {
        now = wrong;
        wiring.clock.Replan();
        QTest::qWait(50);
        EXPECT_EQ(wiring.elsewhere.size(), 1) << wrong;
    }
    now = At(2027, 9, 14, 9, 1);
    wiring.clock.Replan();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wiring.elsewhere.size() == 2; }, 5000));
}

// An event added (or imported) while the program runs, its reminder's moment already past:
// not told, then or at the next start; one still to come is told at its time, not as missed.
TEST_F(RemindersTest, AReminderPassedBeforeItsEventCameIsNotTold) {
    DateSerial now = At(2027, 9, 14, 10, 0);
    SetClock([&now] { return now; });
    {
        Wiring wiring(*this);
        wiring.clock.Replan();
        QSignalSpy read(&wiring.book, &TEventBook::Changed);
        AddTwoEvents(); // the wedding's reminder was yesterday 09:00, the birthday's today's
        events::Event later;
        later.Title = "取蛋糕";
        later.Date = {.Lunar = false, .Year = 2027, .Month = 9, .Day = 14};
        later.Remind = {.On = true, .DaysBefore = 0, .Minute = 11 * 60};
        Add(later);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !read.isEmpty() && wiring.book.Events().size() == 3; }, 5000));
        QTest::qWait(300);
        EXPECT_TRUE(wiring.elsewhere.isEmpty()) << S(wiring.elsewhere.join(u'\n'));
        now = At(2027, 9, 14, 11, 0, 30);
        wiring.clock.Replan();
        ASSERT_TRUE(QTest::qWaitFor([&] { return wiring.elsewhere.size() == 1; }, 5000));
        EXPECT_EQ(wiring.elsewhere[0],
                  QStringLiteral("取蛋糕\t今天 · 农历八月十四 · 2027年9月14日"));
    }
    now = At(2027, 9, 14, 12, 0);
    Wiring wiring(*this);
    wiring.clock.Replan();
    QTest::qWait(300);
    EXPECT_TRUE(wiring.elsewhere.isEmpty()) << S(wiring.elsewhere.join(u'\n'));
}

// Another client's daily meeting with two alarms, its second day moved to the afternoon: each
// alarm told once at its time with the meeting's times, across jumps of the clock both ways.
TEST_F(RemindersTest, AlarmsOfTimedEventsAreToldOnceWithTheirTimes) {
    StartServer();
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/meeting.ics", Input("meeting-moved-with-two-alarms.ics"));
    DateSerial now = At(2027, 9, 14, 9, 0);
    SetClock([&now] { return now; });
    Wiring wiring(*this);
    wiring.clock.Replan();
    QTest::qWait(300);
    EXPECT_TRUE(Notified().isEmpty()) << S(output);
    const auto at = [&](DateSerial moment) {
        now = moment;
        wiring.clock.Replan();
    };
    at(At(2027, 9, 14, 9, 16));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Notified().size() == 1; }, 5000)) << S(output);
    EXPECT_EQ(S(Notified()[0]), "notify 1\tLunisol\torg.example.Lunisol\t09:30–10:30 例会\t"
                                "今天 · 农历八月十四 · 2027年9月14日\tdefault|显示");
    // Over the second alarm, back before both and forward again: the second once.
    at(At(2027, 9, 14, 9, 26));
    at(At(2027, 9, 14, 9, 0));
    at(At(2027, 9, 14, 9, 40));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Notified().size() >= 2; }, 5000)) << S(output);
    QTest::qWait(300);
    EXPECT_EQ(Notified().size(), 2) << S(output);
    // A day on: the moved occurrence's first alarm, at its new time; the old time tells nothing.
    at(At(2027, 9, 15, 9, 30));
    at(At(2027, 9, 15, 13, 50));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Notified().size() >= 3; }, 5000)) << S(output);
    QTest::qWait(300);
    ASSERT_EQ(Notified().size(), 3) << S(output);
    EXPECT_EQ(S(Notified()[2]), "notify 3\tLunisol\torg.example.Lunisol\t14:00–15:00 例会\t"
                                "今天 · 农历八月十五 · 2027年9月15日\tdefault|显示");
}

// Without a notification server the fallback shows the reminder, and it is not told again.
TEST_F(RemindersTest, WithoutAServerTheFallbackTellsIt) {
    AddTwoEvents();
    DateSerial now = At(2027, 9, 14, 8, 0);
    SetClock([&now] { return now; });
    Wiring wiring(*this);
    wiring.clock.Replan();
    now = At(2027, 9, 14, 9, 1);
    wiring.clock.Replan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wiring.elsewhere.size() == 2; }, 5000));
    // The failed calls come back in any order.
    QStringList told = wiring.elsewhere;
    told.sort();
    EXPECT_EQ(
        told,
        (QStringList{QStringLiteral("妈妈生日\t明天 · 农历八月十五 · 2027年9月15日"),
                     QStringLiteral("结婚纪念日\t已错过 · 昨天 · 农历八月十三 · 2027年9月13日")}));
    wiring.clock.Replan();
    QTest::qWait(300);
    EXPECT_EQ(wiring.elsewhere.size(), 2);
}

// The make-up working day's reminder, off by default: the evening before, once.
TEST_F(RemindersTest, MakeUpWorkingDaysAreToldTheEveningBeforeWhenSwitchedOn) {
    DateSerial now = At(2027, 2, 13, 19, 0); // 14 February 2027 is a Sunday worked (班)
    SetClock([&now] { return now; });
    Wiring wiring(*this);
    wiring.clock.Replan();
    now = At(2027, 2, 13, 20, 1);
    wiring.clock.Replan();
    QTest::qWait(300);
    EXPECT_TRUE(wiring.elsewhere.isEmpty());
    wiring.clock.SetWorkdayReminders(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wiring.elsewhere.size() == 1; }, 5000));
    EXPECT_EQ(wiring.elsewhere[0],
              QStringLiteral("明天（周日）春节调休上班\t农历正月初九 · 2027年2月14日"));
    wiring.clock.Replan();
    now = At(2027, 2, 14, 8, 0);
    wiring.clock.Replan();
    QTest::qWait(300);
    EXPECT_EQ(wiring.elsewhere.size(), 1);
}

// Two instances of one user on the same state file (two sessions, each with a runtime folder
// of its own): the one that started first tells each reminder, the other none; once the first
// ends, the other takes over with what it told and tells the later ones.
TEST_F(RemindersTest, OfTwoInstancesOneTellsEachReminderOnce) {
    StartServer();
    AddTwoEvents();
    DateSerial now = At(2027, 9, 14, 8, 0);
    SetClock([&now] { return now; });
    auto first = std::make_unique<Wiring>(*this);
    Wiring second(*this);
    first->clock.Replan();
    second.clock.Replan();
    EXPECT_TRUE(first->clock.Reminding());
    EXPECT_FALSE(second.clock.Reminding());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Notified().size() == 1; }, 5000)) << S(output);
    now = At(2027, 9, 14, 9, 0, 30);
    second.clock.Replan();
    first->clock.Replan();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Notified().size() == 2; }, 5000)) << S(output);
    QTest::qWait(300);
    EXPECT_EQ(Notified().size(), 2) << S(output);
    EXPECT_TRUE(Notified()[0].contains(QStringLiteral("结婚纪念日")));
    EXPECT_TRUE(Notified()[1].contains(QStringLiteral("妈妈生日")));

    first.reset();
    now = At(2027, 9, 14, 9, 5);
    second.clock.Replan();
    EXPECT_TRUE(second.clock.Reminding());
    QTest::qWait(300);
    EXPECT_EQ(Notified().size(), 2) << S(output); // what the first told is not told again
    now = At(2028, 9, 12, 9, 1);
    second.clock.Replan();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Notified().size() == 3; }, 5000)) << S(output);
    EXPECT_TRUE(
        Notified()[2].contains(QStringLiteral("结婚纪念日\t明天 · 农历七月廿五 · 2028年9月13日")))
        << S(Notified()[2]);
    EXPECT_TRUE(second.elsewhere.isEmpty());
}

} // namespace
} // namespace lunisol::test
