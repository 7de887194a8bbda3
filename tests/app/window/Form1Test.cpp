#include "app/Application.h"
#include "app/widgets/DisplayText.h"
#include "app/EndSignals.h"
#include "texts/PanelTexts.h"
#include "app/tray/Tray.h"
#include "calendar/Holidays.h"
#include "app/WindowFixture.h"
#include "app/events/EventBook.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include "calendar/HolidayFolders.h"
#include "ChineseMessages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

namespace lunisol::test {
namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Calls back on each paint of the widget it filters.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(std::function<void()> painted) : FPainted(std::move(painted)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            FPainted();
        return false;
    }

private:
    std::function<void()> FPainted;
};

class Form1Test : public WindowFixture {
protected:
    // The window as the program opens it, its tray icon up and its events read.
    void Start(DateSerial now) {
        OpenWindow(now);
        form->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Tray1 != nullptr; }));
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->EventBook()->HasRead(); }));
    }
    void Lunar() { QTest::mouseClick(form->rbNL, Qt::LeftButton, {}, {8, 8}); }
    void Gregorian() { QTest::mouseClick(form->rbGL, Qt::LeftButton, {}, {8, 8}); }
    // Picks an item from the dropped list, as the user does.
    void Pick(QComboBox* list, const QString& item) {
        const int index = list->findText(item);
        ASSERT_GE(index, 0) << S(item);
        list->showPopup();
        list->view()->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list->view(), Qt::Key_Return);
    }
    void TypeYear(const char* text) {
        QLineEdit* edit = form->ComboBox1->lineEdit();
        edit->setFocus();
        edit->clear(); // as if the text had been selected, so that typing replaces it
        QTest::keyClicks(edit, text);
    }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    DateSerial Selected() const { return form->CnCalendar1->SelectedDate(); }
    std::vector<std::string> Items(const QComboBox* list) const {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(S(list->itemText(i)));
        return items;
    }
    // Everything the window says, to compare before and after.
    std::vector<std::string> Texts() const {
        return {S(form->ComboBox1->currentText()),
                S(form->ComboBox2->currentText()),
                S(form->ComboBox4->currentText()),
                S(form->ComboBox3->currentText()),
                S(form->rbGL->text()),
                S(form->rbNL->text()),
                S(form->pnlGanZi->caption()),
                S(form->pnl1->caption()),
                S(form->pnlNowTime->caption()),
                form->Hint()};
    }

    // Answers every message box that opens, keeping its title and text.
    struct Box {
        QString Title, Text;
        friend bool operator==(const Box&, const Box&) = default;
    };
    void AnswerBoxes() {
        QObject::connect(&boxPoll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->windowTitle(), box->text()});
                box->accept();
            }
        });
        boxPoll.start(5);
    }

    QTimer boxPoll;
    std::vector<Box> boxes;
};

TEST_F(Form1Test, TextsOfTheSixthOfOctober2006InBothModes) {
    Start(At(2006, 10, 6));
    const std::string hint = "[农历]" + std::string(MonthTermNotes[7]) +
                             "\r\r\n[公历] 老人节\r\r\n[农历] 中秋节\r\r\n" +
                             TermMomentsLine(2006, 10); // the moments of 寒露 and 霜降
    EXPECT_EQ(form->ComboBox3->currentIndex(), 0);
    EXPECT_EQ(Selected(), At(2006, 10, 6));
    for (const bool lunar : {false, true}) {
        if (lunar) {
            Lunar();
            Pick(form->ComboBox3, form->ComboBox3->itemText(0)); // the panels once more
        }
        EXPECT_EQ(S(form->ComboBox1->currentText()), "2006");
        EXPECT_EQ(S(form->ComboBox2->currentText()), lunar ? "八月" : "10");
        EXPECT_EQ(S(form->ComboBox4->currentText()), lunar ? "十五" : "6");
        EXPECT_EQ(S(form->rbGL->text()), "公历: 2006年 10月 6日");
        EXPECT_EQ(S(form->rbNL->text()), "农历: 丙戌(狗年) 八月十五 [2006 8 15]");
        EXPECT_EQ(S(form->pnlGanZi->caption()), "丙戌 丁酉 戊辰 壬子 (戌亥 空)");
        EXPECT_EQ(S(form->pnl1->caption()), " 老人节  中秋节");
        EXPECT_EQ(form->Hint(), hint);
        EXPECT_EQ(form->CnCalendar1->toolTip(), DisplayForm(hint));
        EXPECT_EQ(S(form->pnlNowTime->caption()), "现在时间: 2006/10/6");
    }
    EXPECT_EQ(S(form->windowTitle()), "Lunisol V0.1.11.10");
}

TEST_F(Form1Test, TextsOfOtherDays) {
    const struct {
        DateSerial start;
        bool lunar;
        const char* month;
        const char* day;
        const char* lunarLine;
        const char* ganZi;
        const char* festivals;
    } cases[] = {
        {At(2024, 6, 10, 12), false, "6", "10", "农历: 甲辰(龙年) 五月初五 [2024 5 5]",
         "甲辰 庚午 乙巳 壬午 (寅卯 空)", "  端午节(休)"},
        {At(2024, 1, 20), false, "1", "20", "农历: 癸卯(兔年) 蜡月初十 大寒[2023 12 10]",
         "癸卯 乙丑 癸未 壬子 (申酉 空)", nullptr},
        {At(2024, 2, 4), false, "2", "4", "农历: 癸卯(兔年) 蜡月廿五 立春[2023 12 25]",
         "癸卯 乙丑 戊戌 壬子 (辰巳 空)", "春节(班)"},
        {At(2024, 3, 5), false, "3", "5", "农历: 甲辰(龙年) 正月廿五 惊蛰[2024 1 25]", nullptr,
         " 学雷锋日"},
        {At(2024, 3, 6), false, "3", "6", "农历: 甲辰(龙年) 正月廿六 [2024 1 26]", nullptr,
         " 距清明节还有 29 天"},
        {At(2023, 3, 22), true, "闰二", "初一", "农历: 癸卯(兔年) 闰二初一 [2023 -2 1]", nullptr,
         nullptr},
    };
    for (const auto& c : cases) {
        Start(c.start);
        if (c.lunar)
            Lunar();
        EXPECT_EQ(S(form->ComboBox2->currentText()), c.month);
        EXPECT_EQ(S(form->ComboBox4->currentText()), c.day);
        EXPECT_EQ(S(form->rbNL->text()), c.lunarLine);
        if (c.ganZi) {
            EXPECT_EQ(S(form->pnlGanZi->caption()), c.ganZi);
        }
        if (c.festivals) {
            EXPECT_EQ(S(form->pnl1->caption()), c.festivals);
        }
    }
}

TEST_F(Form1Test, AClockBeyondTheLunarTablesGivesEmptyLunarTexts) {
    Start(At(2160, 5, 2, 12));
    EXPECT_EQ(S(form->rbGL->text()), "公历: 2160年 5月 2日");
    EXPECT_EQ(S(form->rbNL->text()), "农历: ");
    EXPECT_EQ(form->Hint(), "[农历]\r\r\n[假日] 2160 年节假日安排尚未公布(数据至 " +
                                std::to_string(LastHolidayDataYear()) + " 年)");
    Lunar();
    EXPECT_EQ(S(form->ComboBox1->currentText()), "");
    EXPECT_EQ(S(form->ComboBox2->currentText()), "");
    EXPECT_EQ(S(form->ComboBox4->currentText()), "");
    EXPECT_EQ(form->ComboBox4->count(), 0);
    Click(form->SpeedButton3); // the empty year list is no number
    EXPECT_EQ(errors, std::vector<std::string>{"'' is not a valid integer value"});
    EXPECT_EQ(Selected(), At(2160, 5, 2, 12));
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(Form1Test, TheClockLineTicksAndTodayFollowsMidnight) {
    DateSerial now = At(2024, 3, 9, 23, 59, 58);
    Start(now);
    SetClock([&now] { return now; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents(); // what the events' reading repaints
    std::vector<std::string> before = Texts();
    PaintCounter grid(form->CnCalendar1);

    now = At(2024, 3, 9, 23, 59, 59);
    form->ClockTick();
    QCoreApplication::processEvents();
    EXPECT_EQ(S(form->pnlNowTime->caption()), "现在时间: 2024/3/9 23:59:59");
    EXPECT_EQ(grid.paints, 0); // the same day: nothing in the grid changes
    EXPECT_EQ(S(form->RxTrayIcon1->toolTip()), "Lunisol — 2024年3月9日 农历正月廿九");

    now = At(2024, 3, 10, 0, 0, 1);
    form->ClockTick();
    QCoreApplication::processEvents();
    EXPECT_EQ(S(form->pnlNowTime->caption()), "现在时间: 2024/3/10 0:00:01");
    EXPECT_GE(grid.paints, 1); // the today mark moves to the 10th
    EXPECT_EQ(S(form->RxTrayIcon1->toolTip()), "Lunisol — 2024年3月10日 农历二月初一");
    const QImage shown = form->CnCalendar1->grab().toImage();
    const auto corner = [&](int col, int row) {
        return form->CnCalendar1->CellRect(col, row).topLeft() +
               form->CnCalendar1->contentsRect().topLeft() + QPoint(2, 2);
    };
    EXPECT_EQ(shown.pixelColor(corner(0, 3)), QColor(255, 255, 208)); // Sunday the 10th: today
    EXPECT_EQ(shown.pixelColor(corner(6, 2)), QColor(236, 255, 236)); // Saturday the 9th
    // Only the clock line changed, and the note that the selection is the next day's 子时
    // went from the pillar line and the hint: the selected date, the lists and the rest stay.
    std::vector<std::string> after = Texts();
    const std::string note = "23点后属次日子时";
    EXPECT_EQ(before[6], after[6] + " " + note);
    EXPECT_EQ(before[9], note + "\r\r\n" + after[9]);
    for (const size_t changed : {9, 8, 6}) {
        before.erase(before.begin() + changed);
        after.erase(after.begin() + changed);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(Selected(), At(2024, 3, 9, 23, 59, 58) + 1);
}

TEST_F(Form1Test, TheHintAndTheFestivalPanelNameTheDaysHoliday) {
    // Past the holiday data, the panel says so without a hover.
    const std::string unknown = "2030 年节假日安排尚未公布";
    const std::string reach = "(数据至 " + std::to_string(LastHolidayDataYear()) + " 年)";
    ASSERT_LT(LastHolidayDataYear(), 2030);
    const struct {
        DateSerial day;
        std::string hintLine; // the hint's last line
        std::string panel;
    } cases[] = {
        {At(2024, 2, 10, 12), "[假日] 春节 放假", "  春节(休), 弥勒佛圣诞!"},
        {At(2024, 2, 4, 12), "[调休] 春节 上班", "春节(班)"},
        {At(2030, 5, 1, 12), "[假日] " + unknown + reach, " 国际劳动节 " + unknown},
        {At(2030, 5, 7, 12), "[假日] " + unknown + reach, unknown},
    };
    for (const auto& c : cases) {
        Start(c.day);
        EXPECT_NE(form->Hint().find(std::string("\r\r\n") + c.hintLine + "\r\r\n"),
                  std::string::npos)
            << form->Hint();
        EXPECT_EQ(S(form->pnl1->caption()), c.panel);
    }
}

// Run by CTest at scale 1.5 and 2: on an unscaled screen the 2x pictures are not read.
TEST_F(Form1Test, PicturesComeAtTwiceTheSizeForScaledScreens) {
    Start(At(2024, 3, 10, 9));
    if (qApp->devicePixelRatio() <= 1)
        GTEST_SKIP() << "an unscaled screen";
    const QIcon icons[] = {form->SpeedButton1->icon(), form->SpeedButton5->icon(),
                           form->windowIcon(), form->RxTrayIcon1->icon()};
    for (const QIcon& icon : icons) {
        const QSize size = icon.availableSizes().front();
        const QImage one = icon.pixmap(size, 1.0).toImage();
        const QImage two = icon.pixmap(size, 2.0).toImage();
        EXPECT_EQ(two.size(), 2 * size);
        // Drawn at 2x, not the 1x picture blown up.
        EXPECT_NE(two.convertToFormat(QImage::Format_ARGB32),
                  one.scaled(2 * size).convertToFormat(QImage::Format_ARGB32));
    }
    // The disabled glyph has its 2x version too.
    const QImage disabled =
        form->SpeedButton1->icon().pixmap(QSize(16, 16), 2.0, QIcon::Disabled).toImage();
    EXPECT_EQ(disabled.size(), QSize(32, 32));
}

// Each item ends as a clock reads after the part of the day: a 12-hour number, padded to two
// places as the starts are («下午1 点前», never «下午13点前»).
TEST_F(Form1Test, PeriodItemsNameThePartOfTheDayTheyEndIn) {
    Start(At(2024, 3, 10, 9));
    const std::vector<std::string> items = Items(form->ComboBox3);
    ASSERT_EQ(items.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const int end = (2 * i + 1) % 24; // 子时 ends at 1 o'clock, 亥时 at 23
        const char* part = end <= 7 ? "凌晨" : end <= 11 ? "上午" : end <= 17 ? "下午" : "晚上";
        const int hour = end > 12 ? end - 12 : end;
        const std::string ending =
            std::string("--") + part + std::to_string(hour) + (hour < 10 ? " " : "") + "点前";
        EXPECT_TRUE(items[i].ends_with(ending)) << items[i] << " / " << ending;
    }
}

// On the day of an opening term the year and month pillars may change with the period too:
// 立春 2006 came at 07:27, between 子时 and 亥时.
TEST_F(Form1Test, PickingAPeriodChangesOnlyThePillarLine) {
    Start(At(2006, 2, 4)); // a 甲子 day
    EXPECT_EQ(S(form->pnlGanZi->caption()), "乙酉 己丑 甲子 甲子 (戌亥 空)");
    const DateSerial date = Selected();
    std::vector<std::string> before = Texts();
    SetClock([] { return At(2006, 2, 4, 0, 5); });
    Pick(form->ComboBox3, form->ComboBox3->itemText(11));
    EXPECT_EQ(S(form->pnlGanZi->caption()), "丙戌 庚寅 甲子 乙亥 (戌亥 空)");
    EXPECT_EQ(S(form->pnlNowTime->caption()), "现在时间: 2006/2/4 0:05:00");
    EXPECT_EQ(Selected(), date);
    std::vector<std::string> after = Texts();
    for (const size_t changed : {3, 6, 8}) // the period, the stem-branch line, the clock line
        before[changed] = after[changed];
    EXPECT_EQ(after, before);
}

// The present moment («今天», or the start) shows the same line as the same day and period
// picked by hand; on 4 February 2024 立春 comes at 16:27, inside 申时.
TEST_F(Form1Test, ThePresentShowsTheLineOfItsDayAndPeriod) {
    const struct {
        DateSerial now;
        int period;
        const char* line;
    } cases[] = {
        {At(2024, 2, 4, 9), 5, "癸卯 乙丑 戊戌 丁巳 (辰巳 空)"},
        {At(2024, 2, 4, 15), 8, "癸卯 乙丑 戊戌 庚申 (辰巳 空) 立春 16:27 交节"},
        {At(2024, 2, 4, 16, 30), 8, "癸卯 乙丑 戊戌 庚申 (辰巳 空) 立春 16:27 交节"},
        {At(2024, 2, 4, 17), 9, "甲辰 丙寅 戊戌 辛酉 (辰巳 空)"},
        {At(2024, 2, 4, 0, 30), 0, "癸卯 乙丑 戊戌 壬子 (辰巳 空)"},
    };
    Start(At(2024, 1, 10, 9));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetClock([&c] { return c.now; });
        Click(form->SpeedButton5);
        EXPECT_EQ(form->ComboBox3->currentIndex(), c.period);
        EXPECT_EQ(S(form->pnlGanZi->caption()), c.line);
        // Elsewhere, then the same day and period by hand.
        Pick(form->ComboBox3, form->ComboBox3->itemText(2));
        Click(form->SpeedButton2);
        EXPECT_NE(S(form->pnlGanZi->caption()), c.line);
        Click(form->SpeedButton3);
        Pick(form->ComboBox4, "4");
        Pick(form->ComboBox3, form->ComboBox3->itemText(c.period));
        EXPECT_EQ(Selected(), At(2024, 2, 4));
        EXPECT_EQ(S(form->pnlGanZi->caption()), c.line);
    }
}

// From 23:00 the present belongs to the next day's 子时: that day is selected, while the today
// mark, the clock line and the tray's hint stay on the Gregorian today; the pillar line, the
// hint and the selected cell's spoken name say why, until midnight.
TEST_F(Form1Test, AfterElevenTheNextDaysFirstPeriodIsSaid) {
    const std::string note = "23点后属次日子时";
    const std::string the17th =
        "2024年12月17日 星期二，农历冬月十七，阿弥陀佛圣诞，又净宗二祖善导法师圆寂日";
    const auto cellName = [this](int day) {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form->CnCalendar1);
        for (int row = 1; row < TCnCalendar::kRows; ++row)
            for (int col = 0; col < TCnCalendar::kColumns; ++col)
                if (form->CnCalendar1->DayOfCell(col, row) == day)
                    return S(grid->tableInterface()->cellAt(row, col)->text(QAccessible::Name));
        return std::string("(no cell)");
    };
    const auto cellColour = [this](int day) {
        const QImage shown = form->CnCalendar1->grab().toImage();
        for (int row = 1; row < TCnCalendar::kRows; ++row)
            for (int col = 0; col < TCnCalendar::kColumns; ++col)
                if (form->CnCalendar1->DayOfCell(col, row) == day)
                    return shown.pixelColor(form->CnCalendar1->CellRect(col, row).topLeft() +
                                            form->CnCalendar1->contentsRect().topLeft() +
                                            QPoint(2, 2));
        return QColor();
    };
    for (const DateSerial start : {At(2024, 12, 16, 23, 10), At(2024, 12, 16, 23, 59, 59)}) {
        SCOPED_TRACE(start);
        DateSerial now = start;
        Start(now);
        SetClock([&now] { return now; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(Selected(), start + 1);
        EXPECT_EQ(form->ComboBox3->currentIndex(), 0);
        EXPECT_EQ(S(form->rbGL->text()), "公历: 2024年 12月 17日");
        EXPECT_EQ(S(form->pnlGanZi->caption()), "甲辰 丙子 乙卯 丙子 (子丑 空) " + note);
        EXPECT_TRUE(form->Hint().starts_with(note + "\r\r\n[农历]")) << form->Hint();
        EXPECT_TRUE(S(form->pnlNowTime->caption()).starts_with("现在时间: 2024/12/16 23:"));
        EXPECT_EQ(S(form->RxTrayIcon1->toolTip()), "Lunisol — 2024年12月16日 农历冬月十六");
        EXPECT_EQ(cellColour(16), QColor(255, 255, 208)); // today
        EXPECT_NE(cellColour(17), QColor(255, 255, 208));
        EXPECT_EQ(cellName(17), the17th + "，已选中，" + note);
        EXPECT_TRUE(cellName(16).ends_with("，今天")) << cellName(16);

        // Another period of the same day is no longer the present's.
        Pick(form->ComboBox3, form->ComboBox3->itemText(1));
        EXPECT_EQ(S(form->pnlGanZi->caption()), "甲辰 丙子 乙卯 丁丑 (子丑 空)");
        EXPECT_TRUE(form->Hint().starts_with("[农历]"));
        EXPECT_EQ(cellName(17), the17th + "，已选中");
        Pick(form->ComboBox3, form->ComboBox3->itemText(0));
        EXPECT_EQ(cellName(17), the17th + "，已选中，" + note);

        // At midnight the 17th is today, and the note goes.
        now = At(2024, 12, 17, 0, 0, 1);
        form->ClockTick();
        QCoreApplication::processEvents();
        EXPECT_EQ(Selected(), start + 1);
        EXPECT_EQ(S(form->pnlGanZi->caption()), "甲辰 丙子 乙卯 丙子 (子丑 空)");
        EXPECT_TRUE(form->Hint().starts_with("[农历]"));
        EXPECT_EQ(cellName(17), the17th + "，今天，已选中");
    }
}

TEST_F(Form1Test, StartUpPeriodAndDay) {
    const struct {
        DateSerial now;
        int period;
        DateSerial selected;
    } cases[] = {
        {At(2024, 3, 10, 0, 30), 0, At(2024, 3, 10, 0, 30)},
        {At(2024, 3, 10, 1, 59), 1, At(2024, 3, 10, 1, 59)},
        {At(2024, 3, 10, 2, 0), 1, At(2024, 3, 10, 2, 0)},
        {At(2024, 3, 10, 22, 59), 11, At(2024, 3, 10, 22, 59)},
        {At(2024, 3, 9, 23, 15), 0, At(2024, 3, 10, 23, 15)},
        {At(2100, 12, 31, 23, 30), 0, At(2100, 12, 31, 23, 30)}, // no next day in the tables
    };
    for (const auto& c : cases) {
        Start(c.now);
        EXPECT_EQ(form->ComboBox3->currentIndex(), c.period) << c.now;
        EXPECT_EQ(Selected(), c.selected) << c.now;
    }
}

TEST_F(Form1Test, NowSelectsTheMomentAndItsPeriod) {
    Start(At(2024, 1, 1, 9));
    SetClock([] { return At(2024, 2, 29, 0, 45); });
    Click(form->SpeedButton5);
    EXPECT_EQ(form->ComboBox3->currentIndex(), 0);
    EXPECT_EQ(Selected(), At(2024, 2, 29, 0, 45));
    Pick(form->ComboBox3, form->ComboBox3->itemText(3));
    SetClock([] { return At(2024, 2, 29, 14, 10); });
    Click(form->SpeedButton5);
    EXPECT_EQ(form->ComboBox3->currentIndex(), 7);
    EXPECT_TRUE(S(form->pnlGanZi->caption()).ends_with(" 己未 (子丑 空)")); // 未时 of a 癸亥 day
}

TEST_F(Form1Test, LunarLists) {
    Start(At(2024, 1, 20));
    Lunar();
    EXPECT_EQ(S(form->ComboBox1->currentText()), "2023");
    EXPECT_EQ(Items(form->ComboBox2), LunarMonthItems(2023));
    EXPECT_EQ(Items(form->ComboBox2)[2], "闰二");
    EXPECT_EQ(Items(form->ComboBox4).size(), 30u);

    Pick(form->ComboBox2, "闰二");
    EXPECT_EQ(form->CnCalendar1->cnMonth(), -2);
    Pick(form->ComboBox2, "蜡月");
    EXPECT_EQ(form->CnCalendar1->cnMonth(), 12);
    Pick(form->ComboBox4, "三十");
    EXPECT_EQ(form->CnCalendar1->cnDay(), 30);

    Start(At(2023, 1, 10));
    Lunar();
    EXPECT_EQ(Items(form->ComboBox2).size(), 12u);
}

// An opened list shows the item of the shown text highlighted and in view, in both modes and
// after every kind of change of the date.
TEST_F(Form1Test, AnOpenedListHighlightsTheShownItem) {
    const auto checkLists = [this](const char* when) {
        for (QComboBox* list : {form->ComboBox1, form->ComboBox2, form->ComboBox4}) {
            const int shown = list->findText(list->currentText());
            ASSERT_GE(shown, 0) << when << ": " << S(list->objectName());
            list->showPopup();
            QAbstractItemView* view = list->view();
            EXPECT_EQ(view->currentIndex().row(), shown) << when << ": " << S(list->objectName());
            EXPECT_TRUE(view->selectionModel()->isRowSelected(shown, {}))
                << when << ": " << S(list->objectName());
            const QRect item = view->visualRect(view->currentIndex());
            EXPECT_TRUE(view->viewport()->rect().contains(item))
                << when << ": " << S(list->objectName()) << " item at " << item.y();
            list->hidePopup();
        }
    };
    Start(At(2024, 7, 20)); // 六月十五
    checkLists("start");
    Lunar();
    EXPECT_EQ(S(form->ComboBox2->currentText()), "六月");
    checkLists("lunar mode");
    Click(form->SpeedButton3);
    checkLists("lunar mode, next month");
    Pick(form->ComboBox4, "初三");
    checkLists("lunar day picked");
    Gregorian();
    checkLists("Gregorian mode");
    TypeYear("2077");
    checkLists("year typed");
    Click(form->SpeedButton2);
    EXPECT_EQ(S(form->ComboBox2->currentText()), "7");
    checkLists("previous month");
}

// In lunar mode the month steps go from lunar month to lunar month, the leap month included:
// from 二月初六 2023 (25 February) Next Month reaches 闰二月初六 (27 March), no longer 二月初四.
TEST_F(Form1Test, LunarStepsGoThroughTheLeapMonth) {
    Start(At(2023, 2, 25)); // 二月初六
    Lunar();
    Click(form->SpeedButton3);
    EXPECT_EQ(Selected(), At(2023, 3, 27));
    EXPECT_EQ(form->CnCalendar1->cnMonth(), -2);
    EXPECT_EQ(S(form->ComboBox2->currentText()), "闰二");
    EXPECT_EQ(S(form->ComboBox4->currentText()), "初六");
    EXPECT_EQ(Items(form->ComboBox4).size(), 29u); // the leap month's days
    EXPECT_EQ(form->SpeedButton3->accessibleDescription(), QStringLiteral("农历2023年闰二"));
    Click(form->SpeedButton3);
    EXPECT_EQ(S(form->ComboBox2->currentText()), "三月");
    Click(form->SpeedButton2);
    Click(form->SpeedButton2);
    EXPECT_EQ(Selected(), At(2023, 2, 25));
    // The panels are those of the day reached.
    EXPECT_EQ(form->Hint(), TForm1::DayHint(Selected()));
}

// 下一年 from 闰六月初七 2025 goes to 六月初七 2026 (2026 has no leap month) and says so;
// 上一年 then comes back to 闰六月初七 2025.
TEST_F(Form1Test, LunarYearStepsKeepMonthAndDayOrSayWhatTheyTook) {
    Start(At(2025, 8, 1)); // 闰六月初八
    Lunar();
    form->CnCalendar1->SetcnDay(7);
    const DateSerial start = Selected();
    ASSERT_EQ(form->CnCalendar1->cnMonth(), -6);
    Click(form->SpeedButton4);
    EXPECT_EQ(form->CnCalendar1->cnYear(), 2026);
    EXPECT_EQ(form->CnCalendar1->cnMonth(), 6);
    EXPECT_EQ(form->CnCalendar1->cnDay(), 7);
    EXPECT_TRUE(form->Hint().ends_with("农历2026年没有闰六月初七，取六月初七")) << form->Hint();
    Click(form->SpeedButton1);
    EXPECT_EQ(Selected(), start);
    EXPECT_EQ(S(form->ComboBox2->currentText()), "闰六");
}

// The wheel and the page keys take the buttons' way: lunar steps in lunar mode, and the
// buttons' limits.
TEST_F(Form1Test, WheelAndPageKeysStepAsTheButtonsDo) {
    Start(At(2025, 7, 20)); // 六月廿六
    Lunar();
    QWheelEvent down(QPointF(100, 100), form->CnCalendar1->mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->CnCalendar1, &down);
    EXPECT_EQ(form->CnCalendar1->cnMonth(), -6);
    EXPECT_EQ(S(form->ComboBox2->currentText()), "闰六");
    QTest::keyClick(form->CnCalendar1, Qt::Key_PageDown);
    EXPECT_EQ(form->CnCalendar1->cnMonth(), 7);
    QTest::keyClick(form->CnCalendar1, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(form->CnCalendar1->cnYear(), 2024);

    Start(At(1901, 6, 15));
    QTest::keyClick(form->CnCalendar1, Qt::Key_PageUp);
    EXPECT_EQ(Selected(), At(1901, 6, 15));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Form1Test, GregorianListsFollowTheMode) {
    Start(At(2024, 4, 15));
    Lunar();
    EXPECT_EQ(Items(form->ComboBox4)[0], "初一");
    Gregorian();
    EXPECT_EQ(Items(form->ComboBox4).size(), 30u);
    EXPECT_EQ(Items(form->ComboBox4)[0], "1");
    EXPECT_EQ(Items(form->ComboBox2).back(), "12");
    EXPECT_EQ(S(form->ComboBox1->currentText()), "2024");

    Start(At(2024, 1, 15));
    Click(form->SpeedButton3);
    EXPECT_EQ(Selected(), At(2024, 2, 15));
    EXPECT_EQ(form->SpeedButton3->accessibleDescription(), QStringLiteral("2024年2月"));
    EXPECT_EQ(Items(form->ComboBox4).size(), 31u); // left as it was
    Pick(form->ComboBox4, "30");
    EXPECT_EQ(Selected(), At(2024, 2, 15));
    Pick(form->ComboBox4, "29");
    EXPECT_EQ(Selected(), At(2024, 2, 29));
    Pick(form->ComboBox2, "7");
    EXPECT_EQ(Selected(), At(2024, 7, 29));
}

TEST_F(Form1Test, StepsStopAtTheEdgesOfTheTables) {
    const struct {
        DateSerial start;
        bool lunar;
        QToolButton* Ui::Form1::*button;
        DateSerial expected;
    } cases[] = {
        {At(1901, 6, 15), false, &TForm1::SpeedButton1, At(1901, 6, 15)},
        {At(1901, 6, 15), false, &TForm1::SpeedButton2, At(1901, 6, 15)},
        {At(1902, 1, 15), false, &TForm1::SpeedButton2, At(1901, 12, 15)},
        {At(2100, 6, 15), false, &TForm1::SpeedButton3, At(2100, 6, 15)},
        {At(2100, 6, 15), false, &TForm1::SpeedButton4, At(2100, 6, 15)},
        {At(2099, 12, 15), false, &TForm1::SpeedButton3, At(2100, 1, 15)},
        // Lunar year 2099 lasts into January 2100: a lunar year on is December 2100.
        {At(2100, 1, 10), true, &TForm1::SpeedButton4, At(2100, 12, 31)},
        // From lunar 2100's first days a month on would leave the tables' last day.
        {At(2100, 12, 31), true, &TForm1::SpeedButton4, At(2100, 12, 31)},
    };
    for (const auto& c : cases) {
        Start(c.start);
        if (c.lunar)
            Lunar();
        Click(form.get()->*c.button);
        EXPECT_EQ(Selected(), c.expected) << c.start;
    }
}

TEST_F(Form1Test, TypingAYear) {
    Start(At(2024, 5, 15));
    TypeYear("1999");
    EXPECT_EQ(Selected(), At(1999, 5, 15));
    QTest::keyClick(form->ComboBox1->lineEdit(), Qt::Key_Tab); // leaving repeats the choice
    EXPECT_EQ(Selected(), At(1999, 5, 15));
    TypeYear("3000");
    EXPECT_EQ(Selected(), At(1999, 5, 15));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Form1Test, AYearThatIsNoNumberIsReportedAndChangesNothing) {
    Start(At(2024, 5, 15));
    TypeYear("abc");
    const std::vector<std::string> typing{"'a' is not a valid integer value",
                                          "'ab' is not a valid integer value",
                                          "'abc' is not a valid integer value"};
    EXPECT_EQ(errors, typing);
    errors.clear();
    Click(form->SpeedButton3);
    EXPECT_EQ(errors, std::vector<std::string>{"'abc' is not a valid integer value"});
    EXPECT_EQ(Selected(), At(2024, 5, 15));
}

TEST_F(Form1Test, TheErrorBoxIsNoExitFromTheYearList) {
    Start(At(2024, 5, 15));
    TApplication::SetErrorReport({}); // the real message box
    AnswerBoxes();
    TypeYear("x");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("'x' is not a valid integer value"));
    EXPECT_EQ(Selected(), At(2024, 5, 15));
}

// Reaching the session bus and the tray, and filling the year list, would hold the first
// frame back: they come right after it, and a window that is never exposed gets them all
// the same.
TEST_F(Form1Test, WhatTheFirstFrameDoesNotShowComesJustAfterIt) {
    for (const bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen ? "exposed" : "never exposed");
        OpenWindow(At(2024, 5, 15));
        EXPECT_EQ(form->RxTrayIcon1, nullptr);
        EXPECT_EQ(form->Tray1, nullptr);
        EXPECT_EQ(form->ComboBox1->count(), 0);
        std::vector<bool> startedAtPaint;
        TPaintWatch watch([&] { startedAtPaint.push_back(form->Tray1 != nullptr); });
        form->CnCalendar1->installEventFilter(&watch);
        form->setAttribute(Qt::WA_DontShowOnScreen, !onScreen);
        form->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Tray1 != nullptr; }, 3000));
        EXPECT_TRUE(form->RxTrayIcon1->isVisible());
        EXPECT_EQ(form->ComboBox1->count(), 200);
        EXPECT_EQ(S(form->ComboBox1->itemText(0)), "1901");
        EXPECT_EQ(S(form->ComboBox1->itemText(199)), "2100");
        EXPECT_EQ(S(form->ComboBox1->currentText()), "2024"); // the year shown stays
        if (onScreen) {
            ASSERT_FALSE(startedAtPaint.empty());
            EXPECT_FALSE(startedAtPaint.front()); // the first frame came first
        }
    }
}

TEST_F(Form1Test, CloseHidesWhileThereIsANotificationArea) {
    Start(At(2024, 5, 15));
    const std::vector<std::string> before = Texts();
    EXPECT_TRUE(form->RxTrayIcon1->isVisible());
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->RxTrayIcon1->isVisible());
    emit form->RxTrayIcon1->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Texts(), before);
    form->N5->trigger();
    EXPECT_FALSE(form->isVisible());
    form->N1->trigger();
    EXPECT_TRUE(form->isVisible());
    emit form->pm1->aboutToShow();
    EXPECT_TRUE(form->N5->isEnabled());
}

TEST_F(Form1Test, WithoutANotificationAreaCloseEndsTheProgram) {
    tray = false;
    Start(At(2024, 5, 15));
    emit form->pm1->aboutToShow();
    EXPECT_FALSE(form->N5->isEnabled());
    QTimer::singleShot(0, form.get(), [this] { EXPECT_TRUE(form->close()); });
    EXPECT_EQ(QCoreApplication::exec(), 0); // the program's loop ends
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->RxTrayIcon1->isVisible());
}

// A tray host that comes or goes (a panel started after the program, or ended) changes at
// once what closing the window and 隐藏 do.
TEST_F(Form1Test, CloseAndHideFollowATrayThatComesOrGoes) {
    tray = false;
    Start(At(2024, 5, 15));
    emit form->Tray1->AvailabilityChanged();
    EXPECT_FALSE(form->N5->isEnabled());
    tray = true;
    emit form->Tray1->AvailabilityChanged();
    EXPECT_TRUE(form->N5->isEnabled());
    EXPECT_FALSE(form->close()); // hides again
    EXPECT_FALSE(form->isVisible());
    emit form->Tray1->Activated(); // the host's click on the item
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Form1Test, CloseEntryEndsTheProgramShownOrHidden) {
    for (const bool shown : {true, false}) {
        Start(At(2024, 5, 15));
        form->setVisible(shown);
        QTimer::singleShot(0, form.get(), [this] { form->N3->trigger(); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(form->RxTrayIcon1->isVisible());
    }
}

TEST_F(Form1Test, TerminationSignalsEndTheProgramCleanly) {
    Start(At(2024, 5, 15));
    EndOnSignals(form.get(), [this] { form->N3Click(); });
    for (const int signal : {SIGTERM, SIGINT}) {
        form->RxTrayIcon1->show();
        QTimer::singleShot(0, form.get(), [signal] { std::raise(signal); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(form->RxTrayIcon1->isVisible());
    }
}

// A GUI thread that never comes back to its loop (a reader stuck in a file) still ends on
// SIGTERM, after the grace the window has to end itself.
TEST_F(Form1Test, ABusyWindowStillEndsOnTerminationSignals) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Start(At(2024, 5, 15));
    EXPECT_EXIT(
        {
            EndOnSignals(form.get(), [this] { form->N3Click(); });
            std::raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(4 * kEndGraceSeconds));
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

// Over a day cell the tooltip describes that day, composed as the selected day's hint is.
TEST_F(Form1Test, EachCellsTooltipDescribesItsDay) {
    Start(At(2024, 2, 10, 10, 0));
    TCnCalendar* grid = form->CnCalendar1;
    // February 2024 begins on a Thursday: Friday the 9th (除夕) in column 5 of week row 2.
    const QPoint centre = grid->CellRect(5, 2).translated(grid->contentsRect().topLeft()).center();
    QHelpEvent help(QEvent::ToolTip, centre, grid->mapToGlobal(centre));
    QApplication::sendEvent(grid, &help);
    EXPECT_EQ(QToolTip::text(), DisplayForm(TForm1::DayHint(At(2024, 2, 9))));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("除夕")));
    EXPECT_EQ(grid->toolTip(), DisplayForm(form->Hint()));
    EXPECT_EQ(form->Hint(), TForm1::DayHint(At(2024, 2, 10)));
    QToolTip::hideText();
}

// XEmbed trays send a double click as Trigger, then DoubleClick: a single click acts once the
// double-click interval has passed alone.
TEST_F(Form1Test, ASingleTrayClickWaitsOutTheDoubleClick) {
    Start(At(2024, 5, 15));
    const int interval = QApplication::doubleClickInterval();
    form->hide();
    emit form->RxTrayIcon1->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isVisible(); }, interval + 500));

    form->hide();
    emit form->RxTrayIcon1->activated(QSystemTrayIcon::Trigger);
    emit form->RxTrayIcon1->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(form->isVisible());
    QTest::qWait(interval + 100);
    EXPECT_TRUE(form->isVisible()); // the double click's Trigger did not act on its own

    form->activateWindow();
    if (QTest::qWaitFor([this] { return form->isActiveWindow(); }, 1000)) {
        emit form->RxTrayIcon1->activated(QSystemTrayIcon::Trigger);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, interval + 500));
    }
    // Without a notification area a click never hides the window.
    tray = false;
    form->show();
    form->activateWindow();
    emit form->RxTrayIcon1->activated(QSystemTrayIcon::Trigger);
    QTest::qWait(interval + 100);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Form1Test, TrayMenuAndAbout) {
    Start(At(2024, 5, 15));
    QStringList entries;
    for (const QAction* action : form->pm1->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries,
              (QStringList{"显示", "隐藏", "-", " 关于", " 关闭", "-", "提醒列表…", "导入…",
                           "导出到其他日历…", "更新节假日数据", "每周第一天：星期日",
                           "每周第一天：星期一", "显示周数", "登录时启动", "调休上班提醒"}));
    // The icon's hint: today in both calendars.
    EXPECT_EQ(form->RxTrayIcon1->toolTip(), QStringLiteral("Lunisol — 2024年5月15日 农历四月初八"));

    AnswerBoxes();
    form->N4->trigger();
    EXPECT_EQ(boxes, (std::vector<Box>{{"Information", DisplayForm(AboutText("0.1.11.10"))}}));
}

// The holiday data folders of a test of their own: XDG_DATA_HOME in a temporary folder, no
// system folders, and the built-in holidays put back afterwards.
class HolidayFolderTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", home.filePath("none").toUtf8());
    }
    void TearDown() override {
        Form1Test::TearDown();
        for (const char* name :
             {"XDG_DATA_HOME", "XDG_DATA_DIRS", "LUNISOL_HOLIDAY_URL", "LD_PRELOAD", "FAKETIME"})
            qunsetenv(name);
        InstallHolidaySet(HolidaySet());
    }
    QString Folder() const { return home.filePath("data/lunisol"); }
    // Whether the hint comes to say this about the day within a few seconds.
    bool HintSays(const std::string& line) const {
        return QTest::qWaitFor([&] { return form->Hint().find(line) != std::string::npos; }, 5000);
    }
    void Write(const char* name, const QByteArray& content) const {
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QFile file(Folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir home;
};

// A file that the window's folder gains while it runs (a user's, or an update's) shows at once,
// also where the folder did not exist when the window opened.
TEST_F(HolidayFolderTest, NewRowsShowWithoutARestart) {
    Start(At(2028, 1, 1));
    EXPECT_TRUE(HintSays("\r\r\n[假日] 2028 年节假日安排尚未公布(数据至 2027 年)")) << form->Hint();
    Write("holidays-cn.downloaded.csv.part", "date,name,off_day,notice\n2028-01-01,元旦,1,\n");
    ASSERT_TRUE(QFile::rename(Folder() + "/holidays-cn.downloaded.csv.part",
                              Folder() + "/holidays-cn.downloaded.csv"));
    EXPECT_TRUE(HintSays("\r\r\n[假日] 元旦 放假")) << form->Hint();
    EXPECT_EQ(S(form->pnl1->caption()), " 元旦(休)");
    // An edit in place of the same file is seen too.
    Write("holidays-cn.downloaded.csv", "date,name,off_day,notice\n2028-01-01,元旦,0,\n");
    EXPECT_TRUE(HintSays("\r\r\n[调休] 元旦 上班")) << form->Hint();
}

// A bad holiday file is reported once, just after the first frame, naming the file and the
// first bad line.
TEST_F(HolidayFolderTest, BadFilesAreShownOnceAtTheStart) {
    const lunisol::test::ChineseMessages chinese;
    OpenWindow(At(2024, 5, 15));
    form->SetHolidayProblems({"/x/holidays-cn.csv:3: bad date '2027-13-01'; row skipped",
                              "/x/holidays-cn.csv:5: empty name; row skipped"});
    form->show();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (box = form->findChild<QMessageBox*>(QStringLiteral("HolidayProblems"))); }));
    EXPECT_TRUE(box->text().contains(QStringLiteral("共 2 处")));
    EXPECT_TRUE(
        box->text().contains(QStringLiteral("/x/holidays-cn.csv:3: bad date '2027-13-01'")));
    box->accept();
    QTest::qWait(50);
    EXPECT_EQ(form->findChild<QMessageBox*>(QStringLiteral("HolidayProblems")), nullptr);
}

// The tray's «更新节假日数据» runs the same update as `lunisol --update-holidays`, here from a
// local server with the helper's clock in June 2027 (so it asks for 2028); the marks follow.
TEST_F(HolidayFolderTest, TrayUpdateBringsANewYear) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "libfaketime, which sets the update's clock, does not go with AddressSanitizer";
#endif
    QTemporaryDir served;
    QFile year(served.filePath("2028.json"));
    ASSERT_TRUE(year.open(QIODevice::WriteOnly));
    year.write(
        R"({"year": 2028, "days": [{"name": "元旦", "date": "2028-01-01", "isOffDay": true}]})");
    year.close();
    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                  QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("0"),
                  QStringLiteral("--directory"), served.path()});
    QString banner;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            banner += QString::fromUtf8(server.readAllStandardOutput());
            return banner.contains(QStringLiteral("port "));
        },
        10000));
    const QString port = banner.section(QStringLiteral("port "), 1).section(u' ', 0, 0);
    qputenv("LUNISOL_HOLIDAY_URL", ("http://127.0.0.1:" + port + "/").toUtf8());
    qputenv("LD_PRELOAD", "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
    qputenv("FAKETIME", "@2027-06-01 12:00:00");

    Start(At(2028, 1, 1));
    AnswerBoxes();
    form->TrayMenu1->NUpdateHolidays->trigger();
    EXPECT_FALSE(form->TrayMenu1->NUpdateHolidays->isEnabled()); // one update at a time
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.empty(); }, 20000));
    EXPECT_EQ(boxes.front().Text, QStringLiteral("The holiday data is updated: year 2028."));
    EXPECT_TRUE(form->TrayMenu1->NUpdateHolidays->isEnabled());
    EXPECT_TRUE(HintSays("\r\r\n[假日] 元旦 放假")) << form->Hint();
    server.kill();
    server.waitForFinished();
}

} // namespace
} // namespace lunisol::test
