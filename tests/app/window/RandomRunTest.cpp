// A long run of random user actions through the window's own controls. After every event the
// selected date stays within the lunar tables and every text agrees with it as far as the
// window promises at that point.
#include "texts/PanelTexts.h"
#include "calendar/DateCn.h"
#include "app/WindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace lunisol::test {
namespace {

// A fixed run by default; LUNISOL_RANDOM_SEED and LUNISOL_RANDOM_ACTIONS replay another one.
constexpr uint32_t kSeed = 20061006;
constexpr uint32_t kActions = 10000;
constexpr size_t kLogLength = 20;

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QString& s) { return s.toStdString(); }

uint32_t EnvNumber(const char* name, uint32_t fallback) {
    bool ok = false;
    const uint32_t n = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? n : fallback;
}

std::string DateText(DateSerial d) {
    const CivilDate c = SplitDate(d);
    return IntegerText(c.Year) + "-" + IntegerText(c.Month) + "-" + IntegerText(c.Day);
}

std::string Quoted(const QString& s) { return "\"" + S(s) + "\""; }

// The one error the lists may cause: a year text that is no number.
bool IsNumberError(const std::string& message) {
    constexpr std::string_view tail = "' is not a valid integer value";
    if (message.size() < tail.size() + 1 || message.front() != '\'' || !message.ends_with(tail))
        return false;
    try {
        ParseInteger(std::string_view(message).substr(1, message.size() - 1 - tail.size()));
    } catch (const EConvertError&) {
        return true;
    }
    return false; // a valid number reported as invalid
}

// The offscreen platform answers every raise and keyboard grab with a warning; thousands of
// them would bury the run's own lines. Every other message passes on.
class QuietPlatform {
public:
    QuietPlatform() { previous = qInstallMessageHandler(&Filter); }
    ~QuietPlatform() { qInstallMessageHandler(previous); }
    QuietPlatform(const QuietPlatform&) = delete;
    QuietPlatform& operator=(const QuietPlatform&) = delete;

private:
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text == QLatin1String("This plugin does not support raise()") ||
            text == QLatin1String("This plugin does not support grabbing the keyboard"))
            return;
        previous(type, context, text);
    }
    static inline QtMessageHandler previous = nullptr;
};

class RandomRun : public WindowFixture {
protected:
    void Start(DateSerial now) {
        OpenWindow(now);
        lists = {form->ComboBox1, form->ComboBox2, form->ComboBox4};
        // Connected after the window's own handlers, so these see the outcome of each event.
        TCnCalendar* grid = form->CnCalendar1;
        QObject::connect(grid, &TCnCalendar::OnChange, [this] { ++changes; });
        QObject::connect(form->ComboBox3, &QComboBox::activated, [this] { ++refreshes; });
        for (QRadioButton* rb : {form->rbGL, form->rbNL})
            QObject::connect(rb, &QRadioButton::toggled, [this](bool on) { toggles += on; });
        for (size_t i = 0; i < lists.size(); ++i)
            QObject::connect(lists[i]->lineEdit(), &QLineEdit::textEdited,
                             [this, i](const QString& text) { seen[i] = text; });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->RxTrayIcon1 != nullptr; }));
    }

    int Below(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    QPoint PointIn(const QRect& r) {
        return {r.left() + Below(std::max(r.width(), 1)), r.top() + Below(std::max(r.height(), 1))};
    }

    std::string State() const {
        const TCnCalendar* grid = form->CnCalendar1;
        std::ostringstream out;
        out << "date " << DateText(grid->SelectedDate()) << " (lunar " << grid->cnYear() << " "
            << grid->cnMonth() << " " << grid->cnDay() << "), mode "
            << (form->rbNL->isChecked() ? "lunar" : "Gregorian") << ", lists";
        for (const QComboBox* list : lists)
            out << " " << Quoted(list->currentText());
        out << ", period " << form->ComboBox3->currentIndex()
            << (form->isVisible() ? "" : ", hidden");
        return out.str();
    }

    // What the three lists show for the selected date in the present mode.
    std::array<QString, 3> DateTexts() const {
        const TCnCalendar* grid = form->CnCalendar1;
        const DateSerial d = grid->SelectedDate();
        if (form->rbNL->isChecked())
            return {Q(IntegerText(LunarYearOfDate(d))), Q(LunarMonthNameOfDate(d)),
                    Q(LunarDayNameOfDate(d))};
        return {Q(IntegerText(grid->Year())), Q(IntegerText(grid->Month())),
                Q(IntegerText(grid->Day()))};
    }

    // Everything the window promises after one event. target: the list that the event typed
    // or picked into (-1: none); picked: the item picked there; rewritten: the event changed
    // the date, switched the mode or picked a period, each of which rewrites all lists.
    std::string Check(int target, const QString* picked, const std::array<QString, 3>& before,
                      bool rewritten) {
        for (; errorsChecked < errors.size(); ++errorsChecked)
            if (!IsNumberError(errors[errorsChecked]))
                return "unexpected error report \"" + errors[errorsChecked] + "\"";
        const TCnCalendar* grid = form->CnCalendar1;
        const DateSerial d = grid->SelectedDate();
        if (!(d >= MakeDate(1901, 1, 1) && d < MakeDate(2100, 12, 31) + 1))
            return "selected date " + DateText(d) + " (" + std::to_string(d) +
                   ") lies outside 1901-01-01..2100-12-31";
        if (form->rbGL->isChecked() == form->rbNL->isChecked())
            return "both or neither query mode checked";
        const std::string gl = GregorianDateLine(grid->Year(), grid->Month(), grid->Day());
        if (S(form->rbGL->text()) != gl)
            return "rbGL shows " + Quoted(form->rbGL->text()) + ", expected \"" + gl + "\"";
        const std::string nl = LunarDateLine(d, grid->cnYear(), grid->cnMonth(), grid->cnDay());
        if (S(form->rbNL->text()) != nl)
            return "rbNL shows " + Quoted(form->rbNL->text()) + ", expected \"" + nl + "\"";
        const int period = form->ComboBox3->currentIndex();
        if (period < 0 || period > 11)
            return "period list at index " + std::to_string(period);
        // The run's clock stands at 23:30: on the next day's 子时 the line says so.
        const bool nextDay = ShowsNextDaysFirstPeriod(CurrentDateTime(), d, period);
        const std::string ganZi =
            PeriodGanZiLine(d, period, nextDay ? kNextDayPeriodNote : std::string_view());
        if (S(form->pnlGanZi->caption()) != ganZi)
            return "pnlGanZi shows " + Quoted(form->pnlGanZi->caption()) + ", expected \"" + ganZi +
                   "\"";
        if (grid->CellText(grid->Col(), grid->Row()) != IntegerText(grid->Day()))
            return "the grid's current cell (" + std::to_string(grid->Col()) + "," +
                   std::to_string(grid->Row()) + ") is not the selected day";

        const std::array<QString, 3> expected = DateTexts();
        for (size_t i = 0; i < lists.size(); ++i) {
            const QString shown = lists[i]->currentText();
            if (shown == expected[i])
                continue;
            bool kept = false;
            if (rewritten) {
                // every handler that ends in a full refresh leaves the date's texts
            } else if (static_cast<int>(i) != target) {
                kept = shown == before[i];
            } else if (picked) {
                kept = shown == *picked;
            } else if (seen[i]) {
                // what was typed, perhaps with the rest of a matching item appended
                kept = shown.startsWith(*seen[i], Qt::CaseInsensitive);
            } else {
                kept = shown.compare(before[i], Qt::CaseInsensitive) == 0;
            }
            if (!kept)
                return "list " + std::to_string(i + 1) + " shows " + Quoted(shown) + ", expected " +
                       Quoted(expected[i]) +
                       (rewritten ? " after a refresh" : " or " + Quoted(before[i]));
        }
        return {};
    }

    // One event of an action, checked as soon as it is handled.
    template <typename Event>
    void Step(const char* what, int target, const QString* picked, Event event) {
        if (!failure.empty())
            return;
        std::array<QString, 3> before;
        for (size_t i = 0; i < lists.size(); ++i)
            before[i] = lists[i]->currentText();
        const int changes0 = changes, refreshes0 = refreshes, toggles0 = toggles;
        seen.fill(std::nullopt);
        event();
        const bool rewritten =
            changes != changes0 || refreshes != refreshes0 || toggles != toggles0;
        const std::string problem = Check(target, picked, before, rewritten);
        if (!problem.empty())
            Fail(std::string("at ") + what + ": " + problem);
    }

    // The first failure ends the run.
    void Fail(const std::string& problem) {
        if (failure.empty())
            failure = "action #" + std::to_string(actionNo) + " (" + action + "), " + problem +
                      "\n  now: " + State();
    }

    // What a user might type into a list: years near and beyond the tables, small, huge and
    // signed numbers, letters, the empty text, month and day names and mixtures of them.
    QString RandomText() {
        static const int edgeYears[] = {1899, 1900, 1901, 1902, 2099, 2100, 2101};
        static const char* const odd[] = {
            "99999999999", "2147483647", "2147483648", "-2147483648", "-2147483649", "-1",  "-2024",
            "0",           "00",         "0002024",    "+2024",       "+5",          "1e3", "0x7E4",
            " 2024",       "2024 ",      "abc",        "x",           "Z",           "--5", "+",
            "-",           "３",         "２０２４",   "一九九九"};
        static const char* const alphabet[] = {"0",  "1",  "2",  "5",  "9",  "-",  "+",
                                               " ",  "a",  "Z",  "闰", "正", "二", "冬",
                                               "蜡", "月", "初", "十", "廿", "三"};
        switch (Below(9)) {
        case 0: return QString::number(1890 + Below(221));
        case 1: return QString::number(edgeYears[Below(std::size(edgeYears))]);
        case 2: return QString::number(Below(41));
        case 3: return QString::fromUtf8(odd[Below(std::size(odd))]);
        case 4: return {}; // the empty text
        case 5: {
            const int m = Below(12);
            const QString name = Q(NLMonthNames[m]);
            switch (Below(3)) {
            case 0: return name + Q(MonthText);
            case 1: return Q(LeapText) + name;
            default: return Q(LeapText) + name + Q(MonthText);
            }
        }
        case 6: return Q(NLDayNames[Below(30)]);
        default: {
            QString text;
            for (int n = 1 + Below(5); n > 0; --n)
                text += QString::fromUtf8(alphabet[Below(std::size(alphabet))]);
            return text;
        }
        }
    }

    void ClickInto(QLineEdit* edit, const char* what) {
        Step(what, -1, nullptr,
             [&] { QTest::mouseClick(edit, Qt::LeftButton, {}, PointIn(edit->rect())); });
    }

    // Typing as a user does it: ASCII keys, other characters as key events carrying their text
    // or committed at once by an input method.
    void Type(int li) {
        QLineEdit* edit = lists[li]->lineEdit();
        const QString text = RandomText();
        const bool replace = Chance(80);
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        const bool commit = !ascii && Chance(40);
        const int ending = Below(10); // 0..1 Return, 2 Tab, else none
        action += std::string(replace ? "type " : "append ") + Quoted(text) + " into list " +
                  std::to_string(li + 1) + (commit ? " by an input method" : "") +
                  (ending < 2    ? ", Return"
                   : ending == 2 ? ", Tab"
                                 : "");
        ClickInto(edit, "the click into the list");
        if (replace)
            Step("Ctrl+A", li, nullptr,
                 [&] { QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); });
        if (text.isEmpty()) {
            Step("Backspace", li, nullptr, [&] { QTest::keyClick(edit, Qt::Key_Backspace); });
        } else if (commit) {
            Step("the commit", li, nullptr, [&] {
                QInputMethodEvent event;
                event.setCommitString(text);
                QCoreApplication::sendEvent(edit, &event);
            });
        } else {
            for (const QChar c : text) {
                const std::string key = "key " + Quoted(QString(c));
                Step(key.c_str(), li, nullptr, [&] {
                    if (c.unicode() < 0x80) {
                        QTest::keyClick(edit, static_cast<char>(c.unicode()));
                    } else {
                        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c),
                                            Qt::NoModifier);
                        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c),
                                            Qt::NoModifier);
                    }
                });
            }
        }
        if (ending < 2)
            Step("Return", li, nullptr, [&] { QTest::keyClick(edit, Qt::Key_Return); });
        else if (ending == 2 && li == 0)
            LeaveYearList();
        else if (ending == 2)
            Step("Tab", -1, nullptr, [&] { QTest::keyClick(edit, Qt::Key_Tab); });
    }

    // Leaving the year list repeats the choice of its text: a year of the tables is selected
    // (the lunar mode shows the lunar year of the date then), a text that is no number is
    // reported.
    void LeaveYearList() {
        QLineEdit* edit = form->ComboBox1->lineEdit();
        const QString text = edit->text();
        const size_t reports = errors.size();
        Step("Tab", -1, nullptr, [&] { QTest::keyClick(edit, Qt::Key_Tab); });
        if (!failure.empty())
            return;
        std::string problem;
        int32_t year = 0;
        try {
            year = ParseInteger(S(text));
        } catch (const EConvertError&) {
            if (errors.size() == reports ||
                errors.back() != "'" + S(text) + "' is not a valid integer value")
                problem = "leaving list 1 with " + Quoted(text) + " reported nothing";
        }
        const bool tableYear = year >= 1901 && year <= 2100;
        const TCnCalendar* grid = form->CnCalendar1;
        const QString lunarYear = Q(IntegerText(LunarYearOfDate(grid->SelectedDate())));
        if (tableYear && form->rbGL->isChecked() && grid->Year() != year)
            problem = "leaving list 1 with " + Quoted(text) + " kept the year " +
                      std::to_string(grid->Year());
        else if (tableYear && form->rbNL->isChecked() &&
                 form->ComboBox1->currentText() != lunarYear)
            problem = "leaving list 1 with " + Quoted(text) + " left it showing " +
                      Quoted(form->ComboBox1->currentText());
        if (!problem.empty())
            Fail(problem);
    }

    // A pick from the dropped list, the way Form1Test does it; li -1 for the period list.
    void Pick(QComboBox* list, int li, const char* name) {
        if (list->count() == 0) {
            action += std::string("no pick from the empty ") + name;
            return;
        }
        // The first and last years, where the tables end, come up more often than their share.
        const int index = li == 0 && Chance(30)
                              ? (Chance(50) ? Below(3) : list->count() - 1 - Below(3))
                              : Below(list->count());
        const QString item = list->itemText(index);
        const bool cancel = Chance(10);
        action += std::string(cancel ? "drop and cancel " : "pick ") + Quoted(item) + " in " + name;
        Step("the drop", -1, nullptr, [&] { list->showPopup(); });
        Step(cancel ? "Escape" : "Return", cancel ? -1 : li, cancel ? nullptr : &item, [&] {
            list->view()->setCurrentIndex(list->model()->index(index, 0));
            QTest::keyClick(list->view(), cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
        if (list->view()->isVisible())
            Fail("the list stays dropped");
    }

    void ClickGrid() {
        TCnCalendar* grid = form->CnCalendar1;
        QPoint at;
        if (Chance(10)) {
            at = PointIn(grid->rect()); // borders and grid lines too
            action +=
                "click the grid at (" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ")";
        } else {
            const int col = Below(TCnCalendar::kColumns);
            const int row = Below(TCnCalendar::kRows);
            at = PointIn(grid->CellRect(col, row)) + grid->contentsRect().topLeft();
            const std::string text = grid->CellText(col, row);
            action += "click cell (" + std::to_string(col) + "," + std::to_string(row) + ") " +
                      (row == 0       ? "header"
                       : text.empty() ? "empty"
                                      : "day " + text);
        }
        Step("the click", -1, nullptr, [&] { QTest::mouseClick(grid, Qt::LeftButton, {}, at); });
    }

    void KeyOnGrid() {
        static const std::pair<Qt::Key, const char*> keys[] = {
            {Qt::Key_Left, "Left"},     {Qt::Key_Right, "Right"},      {Qt::Key_Up, "Up"},
            {Qt::Key_Down, "Down"},     {Qt::Key_Home, "Home"},        {Qt::Key_End, "End"},
            {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"}};
        const auto& [key, name] = keys[Below(std::size(keys))];
        const bool ctrl = Chance(20);
        action += std::string("key ") + (ctrl ? "Ctrl+" : "") + name + " on the grid";
        TCnCalendar* grid = form->CnCalendar1;
        if (QApplication::focusWidget() != grid)
            Step("the click on the header", -1, nullptr, [&] {
                QTest::mouseClick(grid, Qt::LeftButton, {},
                                  grid->CellRect(Below(TCnCalendar::kColumns), 0).center() +
                                      grid->contentsRect().topLeft());
            });
        Step("the key", -1, nullptr,
             [&] { QTest::keyClick(grid, key, ctrl ? Qt::ControlModifier : Qt::NoModifier); });
    }

    void ClickButton() {
        QToolButton* const buttons[] = {form->SpeedButton1, form->SpeedButton2, form->SpeedButton3,
                                        form->SpeedButton4, form->SpeedButton5};
        const int b = Below(5);
        action +=
            "click SpeedButton" + std::to_string(b + 1) + " (" + S(buttons[b]->toolTip()) + ")";
        Step("the click", -1, nullptr, [&] { QTest::mouseClick(buttons[b], Qt::LeftButton); });
    }

    void SwitchMode() {
        QRadioButton* rb = Chance(50) ? form->rbGL : form->rbNL;
        action += std::string("click ") + (rb == form->rbGL ? "rbGL" : "rbNL");
        Step("the click", -1, nullptr, [&] { QTest::mouseClick(rb, Qt::LeftButton, {}, {8, 8}); });
    }

    void TabOffYear() {
        action += "Tab off list 1";
        QLineEdit* edit = form->ComboBox1->lineEdit();
        ClickInto(edit, "the click into list 1");
        LeaveYearList();
    }

    void Hide() {
        const bool byClose = Chance(30);
        action += byClose ? "close the window" : "hide by N5";
        Step("hiding", -1, nullptr, [&] {
            if (byClose)
                form->close();
            else
                form->N5->trigger();
        });
        if (form->isVisible())
            Fail("the window stays shown");
    }

    void Show() {
        const bool byTray = Chance(30);
        action += byTray ? "show by a double click on the tray icon" : "show by N1";
        Step("showing", -1, nullptr, [&] {
            if (byTray)
                emit form->RxTrayIcon1->activated(QSystemTrayIcon::DoubleClick);
            else
                form->N1->trigger();
        });
    }

    // A desktop gives the activation back to the window when its dropped list closes or when
    // it is shown again; the offscreen platform leaves it with the list or the hidden window.
    // Without it the window would take no focus, and the year list's exit would never run.
    void Reactivate() {
        if (QApplication::activeWindow() == form.get())
            return;
        if (QGuiApplication::focusWindow() == form->windowHandle()) {
            // the platform must see the activation move, so it goes elsewhere first
            elsewhere.show();
            elsewhere.activateWindow();
            if (!QTest::qWaitForWindowActive(&elsewhere, 5000))
                Fail("another window does not become active");
            elsewhere.hide();
        }
        Step("the activation", -1, nullptr, [this] {
            form->activateWindow();
            if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }))
                Fail("the window does not become active");
        });
    }

    void Act() {
        const TCnCalendar* grid = form->CnCalendar1;
        action = std::string(form->rbNL->isChecked() ? "[lunar " : "[Gregorian ") +
                 DateText(grid->SelectedDate()) + "] ";
        if (!form->isVisible()) {
            Show(); // a hidden window takes no other action
        } else if (QApplication::activeWindow() != form.get()) {
            Fail("the window is not active");
        } else {
            int roll = Below(100);
            const auto next = [&roll](int weight) { return (roll -= weight) < 0; };
            if (next(24))
                ClickGrid();
            else if (next(5))
                KeyOnGrid();
            else if (next(20))
                ClickButton();
            else if (next(7))
                SwitchMode();
            else if (next(12)) {
                const int li = Below(3);
                const std::string name = "list " + std::to_string(li + 1);
                Pick(lists[li], li, name.c_str());
            } else if (next(21))
                Type(Below(3));
            else if (next(5))
                Pick(form->ComboBox3, -1, "the period list");
            else if (next(4))
                TabOffYear();
            else
                Hide();
        }
        log.push_back("#" + std::to_string(actionNo) + " " + action);
        if (log.size() > kLogLength)
            log.pop_front();
        // What the event loop holds back (painting, activation) belongs to the action too.
        Step("the pending events", -1, nullptr, [] { QCoreApplication::processEvents(); });
        if (form->isVisible())
            Reactivate();
    }

    std::mt19937 rng;
    std::array<QComboBox*, 3> lists{};
    size_t errorsChecked = 0;
    int changes = 0;
    int refreshes = 0;
    int toggles = 0;
    std::array<std::optional<QString>, 3> seen;
    uint32_t actionNo = 0;
    std::string action;
    std::deque<std::string> log;
    std::string failure;
    QWidget elsewhere;
};

TEST_F(RandomRun, RandomUserActionsKeepEveryTextTrueToTheDate) {
    const uint32_t seed = EnvNumber("LUNISOL_RANDOM_SEED", kSeed);
    const uint32_t count = std::max<uint32_t>(EnvNumber("LUNISOL_RANDOM_ACTIONS", kActions), 1);
    std::cout << "[ RandomRun ] seed " << seed << ", " << count << " actions" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    rng.seed(seed);
    const QuietPlatform quiet;
    // 23:30 opens the next day's 子时: the run starts on 2023-03-22, 闰二初一.
    ASSERT_NO_FATAL_FAILURE(Start(At(2023, 3, 21, 23, 30)));
    ASSERT_EQ(form->CnCalendar1->SelectedDate(), At(2023, 3, 22, 23, 30));

    const auto started = std::chrono::steady_clock::now();
    std::set<int32_t> days;
    int lunarActions = 0;
    int edgeActions = 0; // in 1901 or 2100
    for (actionNo = 1; actionNo <= count && failure.empty(); ++actionNo) {
        lunarActions += form->rbNL->isChecked();
        const int year = form->CnCalendar1->Year();
        edgeActions += year == 1901 || year == 2100;
        Act();
        days.insert(static_cast<int32_t>(form->CnCalendar1->SelectedDate()));
    }
    if (!failure.empty()) {
        std::string recent;
        for (const std::string& line : log)
            recent += "\n  " + line;
        FAIL() << failure << "\nseed " << seed << "; the last actions:" << recent;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    std::cout << "[ RandomRun ] " << count << " actions in " << seconds.count() << " s: " << changes
              << " date changes, " << days.size() << " days from " << DateText(*days.begin())
              << " to " << DateText(*days.rbegin()) << ", " << edgeActions
              << " actions in 1901 or 2100, " << lunarActions << " in lunar mode, " << errors.size()
              << " error reports" << std::endl;
}

} // namespace
} // namespace lunisol::test
