// The tray's menu without a window around it: its items, their order and check marks, and the
// settings' items keeping the user's choice.
#include "app/Settings.h"
#include "app/tray/TrayCheck.h"
#include "app/tray/TrayMenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace lunisol::test {
namespace {

// Drives TTrayMenu through its own QActions: trigger() plays the user's choice, and aboutToShow,
// emitted by hand, plays the opening of the menu. Items() flattens the menu to object names with
// "-" for separators, so one list comparison covers both presence and order. The cases check what
// the menu takes from the settings when built, what it writes back and signals after a choice, and
// what it works out afresh on opening.
QStringList Items(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return items;
}

TEST(TrayMenuTest, HoldsTheItemsInOrderWithTheSettingsChecked) {
    struct Case {
        int firstWeekday;
        bool weekNumbers;
        bool workdayReminders;
    };
    // The second case flips each value of the first, so an item with a fixed check mark fails in
    // one of them.
    for (const Case c : {Case{0, false, false}, Case{1, true, true}}) {
        QWidget window;
        TSettings settings; // in memory: no login start to switch
        settings.WeekNumbers = c.weekNumbers;
        settings.WorkdayReminders = c.workdayReminders;
        // The first weekday comes in as an argument; settings.FirstWeekday is left at its default
        // here.
        TTrayMenu menu(&window, settings, c.firstWeekday);
        SCOPED_TRACE(c.firstWeekday);
        EXPECT_EQ(menu.pm1->parent(), &window);
        EXPECT_EQ(Items(menu.pm1),
                  (QStringList{"N1", "N5", "-", "N4", "N3", "-", "NEventList", "NImport", "NExport",
                               "NUpdateHolidays", "NWeekSunday", "NWeekMonday", "NWeekNumbers",
                               "NAutostart", "NWorkdayReminders"}));
        // The list above shows a separator only as "-", so which action stands at index 2, after
        // N1 and N5, has to be checked by pointer.
        EXPECT_EQ(menu.N2, menu.pm1->actions().at(2));
        EXPECT_EQ(menu.NWeekSunday->isChecked(), c.firstWeekday == 0);
        EXPECT_EQ(menu.NWeekMonday->isChecked(), c.firstWeekday == 1);
        EXPECT_EQ(menu.NWeekNumbers->isChecked(), c.weekNumbers);
        EXPECT_EQ(menu.NWorkdayReminders->isChecked(), c.workdayReminders);
        EXPECT_FALSE(menu.NAutostart->isChecked());
        EXPECT_FALSE(menu.NAutostart->isEnabled());
        for (const QAction* item : {menu.N1, menu.N5, menu.N4, menu.N3, menu.NEventList})
            EXPECT_FALSE(item->isCheckable()) << item->objectName().toStdString();
    }
}

TEST(TrayMenuTest, TheSettingsItemsKeepTheChoiceThenSaySo) {
    QWidget window;
    TSettings settings;
    TTrayMenu menu(&window, settings, 0);
    // A spy records only from its creation on, so all three stand before the first trigger.
    QSignalSpy weekdays(&menu, &TTrayMenu::FirstWeekdayChosen);
    QSignalSpy weekNumbers(&menu, &TTrayMenu::WeekNumbersSwitched);
    QSignalSpy workdays(&menu, &TTrayMenu::WorkdayRemindersSwitched);

    menu.NWeekMonday->trigger();
    EXPECT_EQ(settings.FirstWeekday, 1);
    EXPECT_FALSE(menu.NWeekSunday->isChecked()); // the two exclude each other
    menu.NWeekSunday->trigger();
    EXPECT_EQ(settings.FirstWeekday, 0);
    // Each trigger changes the check marks of both weekday items, yet only one signal per choice
    // may come: 1 for Monday, then 0 for Sunday.
    ASSERT_EQ(weekdays.count(), 2);
    EXPECT_EQ(weekdays.at(0).at(0).toInt(), 1);
    EXPECT_EQ(weekdays.at(1).at(0).toInt(), 0);

    menu.NWeekNumbers->trigger();
    EXPECT_TRUE(settings.WeekNumbers);
    ASSERT_EQ(weekNumbers.count(), 1);
    EXPECT_TRUE(weekNumbers.at(0).at(0).toBool());
    // Twice, on and off again: the setting ends where it began, so only the count and the second
    // signal's false show that both triggers arrived.
    menu.NWorkdayReminders->trigger();
    menu.NWorkdayReminders->trigger();
    EXPECT_FALSE(settings.WorkdayReminders);
    ASSERT_EQ(workdays.count(), 2);
    EXPECT_FALSE(workdays.at(1).at(0).toBool());
}

// 隐藏 is offered only where a notification area can bring the window back.
TEST(TrayMenuTest, HidingNeedsANotificationArea) {
    QWidget window;
    TSettings settings;
    TTrayMenu menu(&window, settings, 0);
    for (const bool tray : {true, false}) {
        // The check must be in place before aboutToShow, since the item's state is expected to
        // follow the answer given at that moment.
        SetTrayCheck([tray] { return tray; });
        emit menu.pm1->aboutToShow();
        EXPECT_EQ(menu.N5->isEnabled(), tray);
    }
    // The check is not tied to this menu, so it is emptied for whatever runs next in the process.
    SetTrayCheck({});
}

} // namespace
} // namespace lunisol::test
