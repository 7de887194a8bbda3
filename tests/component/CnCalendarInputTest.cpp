#include "component/CalendarFixture.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <vector>

namespace lunisol::test {
namespace {

using CnCalendarInput = CalendarFixture;

// May 2024 starts on a Wednesday: day 1 in column 3 of week row 1, day 31 in column 5 of row 5.
TEST_F(CnCalendarInput, ClickOnADaySelectsIt) {
    Select(2024, 5, 15);
    QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, CellCentre(1, 4));
    EXPECT_EQ(Selected(), At(2024, 5, 20));
    EXPECT_EQ(calendar->Col(), 1);
    EXPECT_EQ(calendar->Row(), 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(calendar->UseCurrentDate());

    // A click on the selected day runs the click notification and changes nothing.
    Forget();
    QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, CellCentre(1, 4));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CnCalendarInput, ClicksOnEmptyAndHeaderCellsChangeNothing) {
    Select(2024, 5, 15);
    QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, CellCentre(0, 1)); // empty
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, CellCentre(4, 0)); // header
    QTest::mouseClick(calendar.get(), Qt::RightButton, {}, CellCentre(1, 4));
    QTest::mouseClick(calendar.get(), Qt::LeftButton, {},
                      {calendar->width() / 2, calendar->height() - 3}); // below
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Selected(), At(2024, 5, 15));
    EXPECT_EQ(calendar->Col(), 3);
    EXPECT_EQ(calendar->Row(), 3);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CnCalendarInput, ReadOnlyKeepsTheUserOutButNotTheProgram) {
    Select(2024, 5, 15);
    calendar->SetReadOnly(true);
    QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, CellCentre(1, 4));
    QTest::keyClick(calendar.get(), Qt::Key_Right);
    EXPECT_EQ(Selected(), At(2024, 5, 15));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(changes.empty());
    calendar->SetDay(5);
    EXPECT_EQ(Selected(), At(2024, 5, 5));
    EXPECT_EQ(calendar->Col(), 0);
    EXPECT_EQ(calendar->Row(), 2);
    EXPECT_EQ(changes.size(), 1u);
}

struct KeyCase {
    int year, month, fromDay;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int toYear, toMonth, toDay;
};

// The keys go on across the edges of the month; PageUp / PageDown step months, with Ctrl
// years (the grid's own Gregorian steps while the window does not take them over).
TEST_F(CnCalendarInput, KeysMoveByDaysWeeksMonthsAndYearsAcrossMonthEdges) {
    const KeyCase cases[] = {
        {2024, 5, 15, Qt::Key_Right, {}, 2024, 5, 16},
        {2024, 5, 15, Qt::Key_Left, {}, 2024, 5, 14},
        {2024, 5, 15, Qt::Key_Up, {}, 2024, 5, 8},
        {2024, 5, 15, Qt::Key_Down, {}, 2024, 5, 22},
        {2024, 5, 15, Qt::Key_Home, {}, 2024, 5, 1},
        {2024, 5, 15, Qt::Key_End, {}, 2024, 5, 31},
        {2024, 5, 1, Qt::Key_Left, {}, 2024, 4, 30},
        {2024, 5, 1, Qt::Key_Up, {}, 2024, 4, 24},
        {2024, 5, 31, Qt::Key_Right, {}, 2024, 6, 1},
        {2024, 5, 31, Qt::Key_Down, {}, 2024, 6, 7},
        {2024, 12, 31, Qt::Key_Right, {}, 2025, 1, 1},
        {2024, 1, 3, Qt::Key_Up, {}, 2023, 12, 27},
        {2024, 5, 15, Qt::Key_PageUp, {}, 2024, 4, 15},
        {2024, 5, 31, Qt::Key_PageDown, {}, 2024, 6, 30},
        {2024, 3, 31, Qt::Key_PageUp, Qt::ControlModifier, 2023, 3, 31},
        {2024, 5, 15, Qt::Key_PageDown, Qt::ControlModifier, 2025, 5, 15},
        {2024, 5, 10, Qt::Key_A, {}, 2024, 5, 10},
        {2024, 5, 1, Qt::Key_Home, {}, 2024, 5, 1},
    };
    for (const KeyCase& c : cases) {
        Select(c.year, c.month, c.fromDay);
        QTest::keyClick(calendar.get(), c.key, c.modifiers);
        const std::string what = "from " + IntegerText(c.month) + "/" + IntegerText(c.fromDay) +
                                 " key " + IntegerText(c.key);
        const DateSerial to = At(c.toYear, c.toMonth, c.toDay);
        EXPECT_EQ(Selected(), to) << what;
        EXPECT_EQ(changes.size(), to == At(c.year, c.month, c.fromDay) ? 0u : 1u) << what;
        if (!changes.empty()) {
            // The current cell follows, as after a click.
            EXPECT_EQ(calendar->DayOfCell(calendar->Col(), calendar->Row()), c.toDay) << what;
        }
    }
}

TEST_F(CnCalendarInput, KeysStopAtTheEndsOfTheRangeWithoutAMessage) {
    calendar->SetMinDate(At(1901, 1, 1));
    calendar->SetMaxDate(At(2100, 12, 31));
    const KeyCase cases[] = {
        {1901, 1, 1, Qt::Key_Left, {}, 1901, 1, 1},
        {1901, 1, 5, Qt::Key_Up, {}, 1901, 1, 5},
        {1901, 1, 5, Qt::Key_PageUp, {}, 1901, 1, 5},
        {2100, 12, 31, Qt::Key_Right, {}, 2100, 12, 31},
        {2100, 12, 28, Qt::Key_Down, {}, 2100, 12, 28},
        {2100, 12, 28, Qt::Key_PageDown, Qt::ControlModifier, 2100, 12, 28},
    };
    for (const KeyCase& c : cases) {
        Select(c.year, c.month, c.fromDay);
        QTest::keyClick(calendar.get(), c.key, c.modifiers);
        EXPECT_EQ(Selected(), At(c.toYear, c.toMonth, c.toDay)) << c.key;
        EXPECT_TRUE(changes.empty()) << c.key;
        EXPECT_EQ(clicks, 0) << c.key;
    }
}

void Wheel(QWidget* widget, int delta) {
    QWheelEvent event(QPointF(100, 100), widget->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

TEST_F(CnCalendarInput, WheelNotchesStepMonthsAndSmallDeltasAddUp) {
    Select(2024, 5, 15);
    Wheel(calendar.get(), 120); // up: earlier
    EXPECT_EQ(Selected(), At(2024, 4, 15));
    Wheel(calendar.get(), -240);
    EXPECT_EQ(Selected(), At(2024, 6, 15));
    // A light touchpad swipe: many small deltas, a month only once they make a notch.
    for (int i = 0; i < 7; ++i)
        Wheel(calendar.get(), -15);
    EXPECT_EQ(Selected(), At(2024, 6, 15));
    Wheel(calendar.get(), -15);
    EXPECT_EQ(Selected(), At(2024, 7, 15));
    // A turn the other way forgets what was left of the first.
    Wheel(calendar.get(), -100);
    Wheel(calendar.get(), 100);
    EXPECT_EQ(Selected(), At(2024, 7, 15));
    Wheel(calendar.get(), 20);
    EXPECT_EQ(Selected(), At(2024, 6, 15));
}

TEST_F(CnCalendarInput, WheelAndPageKeysGoToWhoeverTakesTheSteps) {
    std::vector<TCnCalendar::TStep> steps;
    QObject::connect(calendar.get(), &TCnCalendar::OnStep,
                     [&](TCnCalendar::TStep step) { steps.push_back(step); });
    Select(2024, 5, 15);
    Wheel(calendar.get(), 120);
    Wheel(calendar.get(), -120);
    QTest::keyClick(calendar.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(calendar.get(), Qt::Key_PageDown);
    EXPECT_EQ(steps, (std::vector<TCnCalendar::TStep>{
                         TCnCalendar::TStep::PrevMonth, TCnCalendar::TStep::NextMonth,
                         TCnCalendar::TStep::PrevYear, TCnCalendar::TStep::NextMonth}));
    EXPECT_EQ(Selected(), At(2024, 5, 15)); // the grid left the steps to them
}

} // namespace
} // namespace lunisol::test
