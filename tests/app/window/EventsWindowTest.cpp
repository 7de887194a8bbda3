// The user's events in the window: the grid's marks, the hint, the cells' spoken names and the
// tray's tooltip, from a folder of event files in a temporary XDG_DATA_HOME that the window
// keeps watching.
#include "app/events/EventBook.h"
#include "app/events/EventEditor.h"
#include "component/QtColor.h"
#include "component/look/Contrast.h"
#include "events/EventFolder.h"
#include "DarkPalette.h"
#include "app/WindowFixture.h"
#include "texts/EventListRows.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace lunisol::test {
namespace {

std::string S(const QString& s) { return s.toStdString(); }

events::Event MothersBirthday() { // 农历八月十五: 2027-09-15, 2028-10-03
    events::Event event;
    event.Title = "妈妈生日";
    event.Date = {.Lunar = true, .Year = 1960, .Month = 8, .Day = 15};
    event.Repetition = events::Repeat::YearlyLunar;
    return event;
}

events::Event Wedding() { // 9 月 20 日 every year
    events::Event event;
    event.Title = "结婚纪念日";
    event.Date = {.Lunar = false, .Year = 2015, .Month = 9, .Day = 20};
    event.Repetition = events::Repeat::YearlyGregorian;
    return event;
}

class EventsWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", home.filePath("none").toUtf8());
        qputenv("XDG_STATE_HOME", home.filePath("state").toUtf8());
    }
    void TearDown() override {
        WindowFixture::TearDown();
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
        qunsetenv("XDG_STATE_HOME");
    }
    std::string Folder() const { return home.filePath("data/lunisol/events").toStdString(); }
    void Add(const events::Event& event, const std::string& folder) {
        const events::WriteResult written = events::CreateEventFile(folder, event, 1'800'000'000);
        ASSERT_EQ(written.Status, events::WriteStatus::Written) << written.Why;
    }
    void Start(DateSerial now) {
        OpenWindow(now);
        form->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->EventBook() != nullptr; }));
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->EventBook()->HasRead(); }, 5000));
    }
    bool Marked(int day) const {
        return form->CnCalendar1->HasEvents(
            *CalendarDay::OfDate(form->CnCalendar1->Year(), form->CnCalendar1->Month(), day));
    }
    std::string CellName(int day) const {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form->CnCalendar1);
        for (int row = 1; row < TCnCalendar::kRows; ++row)
            for (int col = 0; col < TCnCalendar::kColumns; ++col)
                if (form->CnCalendar1->DayOfCell(col, row) == day)
                    return S(grid->tableInterface()->cellAt(row, col)->text(QAccessible::Name));
        return "(no cell)";
    }
    QRect CellOfDay(int day) const {
        for (int row = 1; row < TCnCalendar::kRows; ++row)
            for (int col = 0; col < TCnCalendar::kColumns; ++col)
                if (form->CnCalendar1->DayOfCell(col, row) == day)
                    return form->CnCalendar1->CellRect(col, row).translated(
                        form->CnCalendar1->contentsRect().topLeft());
        return {};
    }

    QTemporaryDir home;
};

TEST_F(EventsWindowTest, TheDaysEventsShowInTheMarksHintSpeechAndTray) {
    Add(MothersBirthday(), Folder());
    Add(Wedding(), Folder());
    Start(At(2027, 9, 15, 12));
    ASSERT_EQ(form->EventBook()->Events().size(), 2u);
    EXPECT_TRUE(Marked(15));
    EXPECT_TRUE(Marked(20));
    EXPECT_FALSE(Marked(16));
    EXPECT_TRUE(form->Hint().starts_with("[提醒] 妈妈生日 (农历八月十五)\r\r\n")) << form->Hint();
    EXPECT_TRUE(CellName(15).ends_with("，提醒：妈妈生日")) << CellName(15);
    EXPECT_TRUE(CellName(20).ends_with("，提醒：结婚纪念日")) << CellName(20);
    EXPECT_EQ(CellName(16).find("提醒"), std::string::npos);
    EXPECT_EQ(S(form->RxTrayIcon1->toolTip()),
              "Lunisol — 2027年9月15日 农历八月十五\n今天：妈妈生日");
    // Each cell's own hint names its events.
    EXPECT_TRUE(S(form->CnCalendar1->toolTip()).starts_with("[提醒] 妈妈生日 (农历八月十五)"));

    // Another month: the marks follow its days; the lunar birthday moves to 3 October in 2028.
    form->SpeedButton3->click();
    EXPECT_FALSE(Marked(3));
    EXPECT_FALSE(Marked(15));
    form->CnCalendar1->SetSelectedDate(MakeDate(2028, 10, 1));
    form->CnCalendar1Change();
    EXPECT_TRUE(Marked(3));
    EXPECT_FALSE(Marked(15));
    form->CnCalendar1->SetSelectedDate(MakeDate(2028, 9, 1));
    form->CnCalendar1Change();
    EXPECT_TRUE(Marked(20));
    EXPECT_FALSE(Marked(15));

    // On an ordinary day the festival panel counts from it to the next day off and event.
    form->CnCalendar1->SetSelectedDate(MakeDate(2027, 9, 11));
    form->CnCalendar1Change();
    EXPECT_EQ(S(form->pnl1->caption()), " 距中秋节还有 4 天 · 妈妈生日还有 4 天");
}

// Timed events of other clients on the day of their local start, with their local times:
// after the day's all-day events, by start, in the hint, the cell's name, the tray and the list.
TEST_F(EventsWindowTest, TimedEventsShowTheirTimes) {
    Add(MothersBirthday(), Folder());
    const auto write = [this](const char* name, const std::string& lines) {
        QFile file(QString::fromStdString(Folder() + "/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                    "DTSTAMP:20270101T000000Z\r\n" +
                    lines + "END:VEVENT\r\nEND:VCALENDAR\r\n")
                       .c_str());
    };
    write("meeting.ics",
          "UID:meeting\r\nSUMMARY:例会\r\nDTSTART:20270915T093000\r\nDTEND:20270915T103000\r\n");
    write("call.ics", "UID:call\r\nSUMMARY:电话\r\nDTSTART:20270915T080000\r\n");
    Start(At(2027, 9, 15, 7));
    ASSERT_EQ(form->EventBook()->Events().size(), 3u);
    EXPECT_TRUE(form->Hint().starts_with(
        "[提醒] 妈妈生日 (农历八月十五)\r\r\n[提醒] 08:00 电话 (公历9月15日)\r\r\n"
        "[提醒] 09:30–10:30 例会 (公历9月15日)\r\r\n"))
        << form->Hint();
    const std::string tip = S(form->CnCalendar1->toolTip());
    EXPECT_TRUE(tip.starts_with("[提醒] 妈妈生日 (农历八月十五)") &&
                tip.find("[提醒] 08:00 电话") < tip.find("[提醒] 09:30–10:30 例会"))
        << tip;
    EXPECT_TRUE(
        CellName(15).ends_with("，提醒：妈妈生日，提醒：08:00 电话，提醒：09:30–10:30 例会"))
        << CellName(15);
    EXPECT_EQ(S(form->RxTrayIcon1->toolTip()),
              "Lunisol — 2027年9月15日 农历八月十五\n今天：妈妈生日、08:00 电话、09:30–10:30 例会");
    const std::vector<EventListRow> rows =
        EventListRows(form->EventBook()->Content(), *CalendarDay::OfDate(2027, 9, 15));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Title, "妈妈生日");
    EXPECT_EQ(rows[1].Title, "08:00 电话");
    EXPECT_EQ(rows[2].Title, "09:30–10:30 例会");
}

// A reminder's default action brings the window back on the reminder's day.
TEST_F(EventsWindowTest, AReminderShowsItsDay) {
    Start(At(2027, 9, 15, 12));
    ASSERT_NE(form->Reminders(), nullptr);
    form->hide();
    form->ShowDay(*CalendarDay::OfDate(2028, 10, 3));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->CnCalendar1->SelectedDate(), MakeDate(2028, 10, 3));
    EXPECT_EQ(S(form->rbGL->text()), "公历: 2028年 10月 3日");
}

// A sync replaces the folder's files by renaming: the running window sees a file renamed in,
// also when the folder did not exist when it opened, and one taken away.
TEST_F(EventsWindowTest, TheFolderIsWatched) {
    ASSERT_TRUE(QDir().mkpath(home.filePath("data")));
    Start(At(2027, 9, 10, 12));
    EXPECT_FALSE(Marked(15));
    const std::string staging = home.filePath("staging").toStdString();
    Add(MothersBirthday(), staging);
    const QStringList staged = QDir(QString::fromStdString(staging)).entryList({"*.ics"});
    ASSERT_EQ(staged.size(), 1);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder())));
    const QString inFolder = QString::fromStdString(Folder()) + "/" + staged.front();
    ASSERT_TRUE(QFile::rename(QString::fromStdString(staging) + "/" + staged.front(), inFolder));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Marked(15); }, 5000));
    EXPECT_TRUE(CellName(15).ends_with("，提醒：妈妈生日"));

    ASSERT_TRUE(QFile::remove(inFolder));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Marked(15); }, 5000));
}

// The mark reads on every cell it stands in, in a light and a dark palette: the pixel of the
// dot that stands out most from the cell's fill reaches 4.5:1.
TEST_F(EventsWindowTest, TheMarksReadInLightAndDark) {
    const QPalette saved = QApplication::palette();
    // Each day of September 2027 once, some of them weekends, today and the selected day.
    for (int day = 1; day <= 30; ++day) {
        events::Event event = Wedding();
        event.Title = "日 " + std::to_string(day);
        event.Date.Day = day;
        Add(event, Folder());
    }
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (dark)
            QApplication::setPalette(DarkPalette());
        Start(At(2027, 9, 15, 12));
        form->CnCalendar1->SetSelectedDate(MakeDate(2027, 9, 18));
        form->CnCalendar1Change();
        const QImage image = form->CnCalendar1->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        double lowest = 21;
        for (int day = 1; day <= 30; ++day) {
            const QRect cell = CellOfDay(day);
            const TCnCalendar::CellLayout layout = TCnCalendar::LayOutCell(
                cell, form->CnCalendar1->font(), QString(), QString(), form->CnCalendar1, true);
            ASSERT_FALSE(layout.Events.isEmpty()) << day;
            const TColor fill = ToTColor(image.pixelColor((cell.topLeft() + QPoint(2, 2)) * dpr));
            double best = 1;
            for (int y = layout.Events.top(); y <= layout.Events.bottom(); ++y)
                for (int x = layout.Events.left(); x <= layout.Events.right(); ++x)
                    best = std::max(
                        best, ContrastRatio(ToTColor(image.pixelColor(QPoint(x, y) * dpr)), fill));
            EXPECT_GE(best, kReadableContrast) << "day " << day;
            lowest = std::min(lowest, best);
        }
        std::printf("%s palette: lowest contrast of an event mark %.2f\n", dark ? "dark" : "light",
                    lowest);
        form.reset();
    }
    QApplication::setPalette(saved);
}

// Chinese comes through the input method: its committed text, as a user's typing gives it.
void Type(QWidget* widget, const char* text) {
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8(text));
    QApplication::sendEvent(widget, &typed);
}

QStringList MenuItems(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    return items;
}

// Does `fill` with the editor that is about to open, as soon as it is there.
void WhenEditorOpens(std::function<void(TEventEditor&)> fill) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, fill] {
        auto* editor = qobject_cast<TEventEditor*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        timer->stop();
        timer->deleteLater();
        fill(*editor);
    });
    timer->start();
}

// A right click on a day selects it and offers a new event and the edit of each of its
// events; Shift+F10 and the menu key offer the same for the current cell. The new event,
// typed into the editor, is in the folder and marked in the grid.
TEST_F(EventsWindowTest, ADaysMenuAddsAndEditsItsEvents) {
    Add(MothersBirthday(), Folder());
    Start(At(2027, 9, 10, 12));
    TCnCalendar* grid = form->CnCalendar1;
    const QPoint fifteenth = CellOfDay(15).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, fifteenth, grid->mapToGlobal(fifteenth));
    QApplication::sendEvent(grid, &click);
    EXPECT_EQ(grid->SelectedDate(), MakeDate(2027, 9, 15)) << "the right click selects its day";
    EXPECT_EQ(S(form->rbGL->text()), "公历: 2027年 9月 15日");
    auto* menu = form->findChild<QMenu*>(QStringLiteral("DayMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuItems(menu), QStringList({"添加提醒…", "编辑“妈妈生日”…"}));
    menu->close();
    QTest::qWait(0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form->findChild<QMenu*>(QStringLiteral("DayMenu")), nullptr);

    // The keyboard: a day without events offers the new event alone.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    menu = form->findChild<QMenu*>(QStringLiteral("DayMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuItems(menu), QStringList({"添加提醒…"}));
    menu->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(grid, Qt::Key_Left);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, {}, grid->mapToGlobal(QPoint()));
    QApplication::sendEvent(grid, &key);
    menu = form->findChild<QMenu*>(QStringLiteral("DayMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuItems(menu), QStringList({"添加提醒…", "编辑“妈妈生日”…"}));

    // 编辑 opens the event; 添加提醒 a new one on the day, in the window's (Gregorian) terms.
    QString editing;
    WhenEditorOpens([&editing](TEventEditor& editor) {
        editing = editor.TitleEdit->text();
        editor.reject();
    });
    menu->actions().at(1)->trigger();
    EXPECT_EQ(S(editing), "妈妈生日");
    WhenEditorOpens([](TEventEditor& editor) {
        Type(editor.TitleEdit, "交房租");
        editor.accept();
    });
    menu->actions().at(0)->trigger();
    ASSERT_EQ(form->EventBook()->Events().size(), 1u) << "read again only once the folder changed";
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->EventBook()->Events().size() == 2; }, 5000));
    const auto on = form->EventBook()->EventsOn(*CalendarDay::OfDate(2027, 9, 15));
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0]->Model.Title == "交房租" ? on[0]->Model.Repetition : on[1]->Model.Repetition,
              events::Repeat::YearlyGregorian);
    EXPECT_TRUE(form->Hint().find("[提醒] 交房租 (公历9月15日)") != std::string::npos)
        << form->Hint();
    EXPECT_TRUE(CellName(15).find("提醒：交房租") != std::string::npos) << CellName(15);
}

} // namespace
} // namespace lunisol::test
