#include "app/tray/TrayMenu.h"

#include "app/Application.h"
#include "app/Autostart.h"
#include "app/Settings.h"
#include "app/tray/TrayCheck.h"
#include "calendar/Translate.h"

#include <QActionGroup>
#include <QMenu>

TTrayMenu::TTrayMenu(QWidget* window, TSettings& settings, int firstWeekday)
    : QObject(window), pm1(new QMenu(window)), FSettings(settings) {
    pm1->setObjectName(QStringLiteral("pm1"));
    N1 = pm1->addAction(QStringLiteral("显示"));
    N5 = pm1->addAction(QStringLiteral("隐藏"));
    N2 = pm1->addSeparator();
    N4 = pm1->addAction(QStringLiteral(" 关于"));
    N3 = pm1->addAction(QStringLiteral(" 关闭"));
    N1->setObjectName(QStringLiteral("N1"));
    N5->setObjectName(QStringLiteral("N5"));
    N2->setObjectName(QStringLiteral("N2"));
    N4->setObjectName(QStringLiteral("N4"));
    N3->setObjectName(QStringLiteral("N3"));
    // Everything later stands below one separator, apart from 显示 ... 关闭.
    pm1->addSeparator();
    NEventList = pm1->addAction(QStringLiteral("提醒列表…"));
    NImport = pm1->addAction(QStringLiteral("导入…"));
    NExport = pm1->addAction(QStringLiteral("导出到其他日历…"));
    NUpdateHolidays = pm1->addAction(QStringLiteral("更新节假日数据"));
    NEventList->setObjectName(QStringLiteral("NEventList"));
    NImport->setObjectName(QStringLiteral("NImport"));
    NExport->setObjectName(QStringLiteral("NExport"));
    NUpdateHolidays->setObjectName(QStringLiteral("NUpdateHolidays"));
    AddSettingsItems(firstWeekday);
    // Hiding needs a notification area to come back from.
    connect(pm1, &QMenu::aboutToShow, this, [this] { N5->setEnabled(TrayAvailable()); });
}

// The settings' items close the menu.
void TTrayMenu::AddSettingsItems(int firstWeekday) {
    auto* weekStart = new QActionGroup(pm1);
    NWeekSunday = pm1->addAction(QStringLiteral("每周第一天：星期日"));
    NWeekMonday = pm1->addAction(QStringLiteral("每周第一天：星期一"));
    for (QAction* item : {NWeekSunday, NWeekMonday}) {
        item->setCheckable(true);
        weekStart->addAction(item);
    }
    NWeekNumbers = pm1->addAction(QStringLiteral("显示周数"));
    NWeekNumbers->setCheckable(true);
    NAutostart = pm1->addAction(QStringLiteral("登录时启动"));
    NAutostart->setCheckable(true);
    NWorkdayReminders = pm1->addAction(QStringLiteral("调休上班提醒"));
    NWorkdayReminders->setCheckable(true);
    NWeekSunday->setObjectName(QStringLiteral("NWeekSunday"));
    NWeekMonday->setObjectName(QStringLiteral("NWeekMonday"));
    NWeekNumbers->setObjectName(QStringLiteral("NWeekNumbers"));
    NWorkdayReminders->setObjectName(QStringLiteral("NWorkdayReminders"));
    NAutostart->setObjectName(QStringLiteral("NAutostart"));
    NWeekSunday->setChecked(firstWeekday == 0);
    NWeekMonday->setChecked(firstWeekday == 1);
    NWeekNumbers->setChecked(FSettings.WeekNumbers);
    NWorkdayReminders->setChecked(FSettings.WorkdayReminders);
    NAutostart->setChecked(AutostartShown());
    NAutostart->setEnabled(!FSettings.Path().isEmpty());
    for (const auto& [item, day] : {std::pair{NWeekSunday, 0}, std::pair{NWeekMonday, 1}})
        connect(item, &QAction::triggered, this, [this, day = day] {
            FSettings.SaveFirstWeekday(day);
            emit FirstWeekdayChosen(day);
        });
    connect(NWeekNumbers, &QAction::triggered, this, [this](bool on) {
        FSettings.SaveWeekNumbers(on);
        emit WeekNumbersSwitched(on);
    });
    connect(NWorkdayReminders, &QAction::triggered, this, [this](bool on) {
        FSettings.SaveWorkdayReminders(on);
        emit WorkdayRemindersSwitched(on);
    });
    connect(NAutostart, &QAction::triggered, this, [this](bool on) { SwitchAutostart(on); });
    // The autostart entry may come or go by hand while the program runs.
    connect(pm1, &QMenu::aboutToShow, this, [this] { NAutostart->setChecked(AutostartShown()); });
}

bool TTrayMenu::AutostartShown() const { return !FSettings.Path().isEmpty() && autostart::IsOn(); }

void TTrayMenu::SwitchAutostart(bool on) {
    QString error;
    if (!autostart::Switch(on, &error))
        TApplication::ReportError(
            lunisol::Fill(lunisol::Tr("登录时启动 could not be switched: %1: %2"),
                          {autostart::EntryPath().toStdString(), error.toStdString()}));
    NAutostart->setChecked(autostart::IsOn());
}
