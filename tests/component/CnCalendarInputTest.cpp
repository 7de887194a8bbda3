#include "component/CalendarFixture.h"

#include <QTest>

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
    QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, {calendar->width() / 2,
                                                           calendar->height() - 3}); // below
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
    int month; // of 2024
    int fromDay;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int toDay;
    int clicks; // every tried move raises one
};

TEST_F(CnCalendarInput, KeysMoveWithinTheDaysWithoutWrapping) {
    const KeyCase cases[] = {
        {5, 15, Qt::Key_Right, {}, 16, 1},
        {5, 15, Qt::Key_Left, {}, 14, 1},
        {5, 15, Qt::Key_Up, {}, 8, 1},
        {5, 15, Qt::Key_Down, {}, 22, 1},
        {5, 15, Qt::Key_Home, {}, 12, 1},
        {5, 15, Qt::Key_End, {}, 18, 1},
        {5, 15, Qt::Key_PageUp, {}, 1, 1},
        {5, 15, Qt::Key_PageDown, {}, 15, 1},               // row 6 is empty there
        {5, 15, Qt::Key_Home, Qt::ControlModifier, 15, 1},  // the first cell is empty
        {5, 15, Qt::Key_End, Qt::ControlModifier, 15, 1},   // so is the last
        {5, 1, Qt::Key_Up, {}, 1, 1},                       // the header row
        {5, 1, Qt::Key_Left, {}, 1, 1},                     // an empty cell
        {5, 5, Qt::Key_Left, {}, 5, 0},                     // column 0: nothing to try
        {5, 11, Qt::Key_Right, {}, 11, 0},                  // column 6
        {5, 31, Qt::Key_Down, {}, 31, 1},
        {6, 30, Qt::Key_Down, {}, 30, 0},                // 30 June stands in row 6, the last
        {6, 23, Qt::Key_PageDown, {}, 30, 1},
        {5, 10, Qt::Key_A, {}, 10, 0},
    };
    for (const KeyCase& c : cases) {
        Select(2024, c.month, c.fromDay);
        QTest::keyClick(calendar.get(), c.key, c.modifiers);
        const std::string what = "from " + IntegerText(c.month) + "/" + IntegerText(c.fromDay) +
                                 " key " + IntegerText(c.key);
        EXPECT_EQ(Selected(), At(2024, c.month, c.toDay)) << what;
        EXPECT_EQ(clicks, c.clicks) << what;
        EXPECT_EQ(changes.size(), c.toDay == c.fromDay ? 0u : 1u) << what;
    }
}

} // namespace
} // namespace lunisol::test
