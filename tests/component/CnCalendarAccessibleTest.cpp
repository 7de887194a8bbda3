#include "CalendarFixture.h"

#include <QAccessible>
#include <QTest>

namespace lunisol::test {
namespace {

// The grid as a screen reader's table, read through the interfaces that the platform's
// accessibility bridge reads. The fixture's today is Wednesday 15 May 2024.
class CnCalendarAccessible : public CalendarFixture {
protected:
    QAccessibleInterface* Grid() const {
        return QAccessible::queryAccessibleInterface(calendar.get());
    }
    QAccessibleTableInterface* Table() const { return Grid()->tableInterface(); }
    QAccessibleInterface* CellOfDay(int day) const {
        for (int row = 1; row < TCnCalendar::kRows; ++row)
            for (int col = 0; col < TCnCalendar::kColumns; ++col)
                if (calendar->DayOfCell(col, row) == day)
                    return Table()->cellAt(row, col);
        return nullptr;
    }
    static std::string Name(QAccessibleInterface* cell) {
        return cell ? cell->text(QAccessible::Name).toStdString() : "(no cell)";
    }
};

TEST_F(CnCalendarAccessible, DayCellsSayTheirWholeDay) {
    Select(2024, 2, 10);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->rowCount(), 7);
    EXPECT_EQ(Table()->columnCount(), 7);
    QAccessibleInterface* newYear = CellOfDay(10);
    EXPECT_EQ(Name(newYear),
              "2024年2月10日 星期六，农历正月初一，春节，弥勒佛圣诞，春节 放假，已选中");
    EXPECT_EQ(newYear->text(QAccessible::Description).toStdString(), "甲辰年 丙寅月 甲辰日");
    EXPECT_EQ(Name(CellOfDay(4)), "2024年2月4日 星期日，农历蜡月廿五，立春，春节 调休上班");
    // The pillars of the day's first minute: 立春 comes at 16:27, so neither the year nor the
    // month has turned yet.
    EXPECT_EQ(CellOfDay(4)->text(QAccessible::Description).toStdString(), "癸卯年 乙丑月 戊戌日");
    EXPECT_TRUE(newYear->state().selected && newYear->state().selectable &&
                newYear->state().focusable);
    EXPECT_FALSE(CellOfDay(4)->state().selected);

    // February 2024 begins on a Thursday: the first week row opens with four empty cells.
    QAccessibleInterface* empty = Table()->cellAt(1, 0);
    EXPECT_EQ(Name(empty), "");
    EXPECT_EQ(empty->text(QAccessible::Description).toStdString(), "");
    EXPECT_FALSE(empty->state().selectable || empty->state().focusable);
    QAccessibleInterface* header = Table()->cellAt(0, 0);
    EXPECT_EQ(Name(header), calendar->CellText(0, 0));
    EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
    EXPECT_TRUE(Name(CellOfDay(29)).starts_with("2024年2月29日 星期四，")) << Name(CellOfDay(29));
}

TEST_F(CnCalendarAccessible, TodayLeapMonthsAndDaysBeyondTheTables) {
    Select(2024, 5, 1);
    EXPECT_EQ(Name(CellOfDay(15)),
              "2024年5月15日 星期三，农历四月初八，国际家庭日，释迦牟尼佛圣诞，今天");
    Select(2023, 4, 5);
    EXPECT_EQ(Name(CellOfDay(5)), "2023年4月5日 星期三，农历闰二月十五，清明，清明节 放假，已选中");
    Select(2101, 1, 2);
    EXPECT_EQ(Name(CellOfDay(1)), "2101年1月1日 星期六");
    EXPECT_EQ(CellOfDay(1)->text(QAccessible::Description).toStdString(), "");
    // 蜡月 is the cell's deliberate word for the twelfth month: its first day says what it is.
    Select(2024, 1, 11);
    EXPECT_EQ(CellOfDay(11)->text(QAccessible::Description).toStdString(),
              "癸卯年 乙丑月 甲戌日，蜡月，即腊月");
}

// The window's note on the selection (the next day's 子时 after 23:00) is said by the selected
// cell alone, after its state.
TEST_F(CnCalendarAccessible, TheSelectionNoteIsSaidByTheSelectedCell) {
    Select(2024, 3, 10);
    calendar->SetSelectionNote("23点后属次日子时");
    EXPECT_EQ(Name(CellOfDay(10)), "2024年3月10日 星期日，农历二月初一，已选中，23点后属次日子时");
    EXPECT_EQ(Name(CellOfDay(11)).find("23点"), std::string::npos) << Name(CellOfDay(11));
    calendar->SetSelectionNote({});
    EXPECT_EQ(Name(CellOfDay(10)), "2024年3月10日 星期日，农历二月初一，已选中");
}

TEST_F(CnCalendarAccessible, TheSelectedCellFollowsKeysAndClicks) {
    Select(2024, 2, 10);
    calendar->activateWindow();
    calendar->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calendar.get()));
    ASSERT_TRUE(calendar->hasFocus());

    // The 10th is a Saturday, in the last column.
    QTest::keyClick(calendar.get(), Qt::Key_Left);
    ASSERT_EQ(Table()->selectedCells().size(), 1);
    QAccessibleInterface* current = Table()->selectedCells().front();
    EXPECT_EQ(current, CellOfDay(9));
    EXPECT_EQ(Grid()->focusChild(), current);
    EXPECT_TRUE(current->state().focused);
    EXPECT_EQ(Name(current), "2024年2月9日 星期五，农历蜡月三十，除夕，已选中");
    EXPECT_EQ(Name(CellOfDay(10)),
              "2024年2月10日 星期六，农历正月初一，春节，弥勒佛圣诞，春节 放假");
    EXPECT_FALSE(CellOfDay(10)->state().selected || CellOfDay(10)->state().focused);

    QTest::mouseClick(calendar.get(), Qt::LeftButton, {},
                      CellCentre(calendar->Col(), calendar->Row() + 1));
    EXPECT_EQ(Table()->selectedCells().front(), CellOfDay(16));
    EXPECT_EQ(Grid()->focusChild(), CellOfDay(16));
    EXPECT_TRUE(Name(CellOfDay(16)).ends_with("，春节 放假，已选中")) << Name(CellOfDay(16));
    EXPECT_FALSE(Name(CellOfDay(9)).ends_with("已选中")) << Name(CellOfDay(9));

    calendar->clearFocus();
    EXPECT_EQ(Grid()->focusChild(), nullptr);
    EXPECT_FALSE(CellOfDay(16)->state().focused);
    EXPECT_TRUE(CellOfDay(16)->state().selected);
}

} // namespace
} // namespace lunisol::test
