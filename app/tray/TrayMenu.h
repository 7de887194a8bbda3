#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TSettings;

// The tray's menu pm1, which a right click on the window's top band opens too: 显示, 隐藏, a
// separator, 关于, 关闭; below one more separator the events' and the holidays' items, then
// the settings' (the week's first day, week numbers, the login start, the make-up day
// reminders). Each item's object name is its own name. The owner connects the items that act
// on the window; the settings' items keep the user's choice in the settings and then say so.
class TTrayMenu : public QObject {
    Q_OBJECT

public:
    // The menu belongs to `window`. Without a settings file (an empty path) there is no login
    // start to switch.
    TTrayMenu(QWidget* window, TSettings& settings, int firstWeekday);

    QMenu* pm1;
    QAction* N1;                // 显示
    QAction* N5;                // 隐藏
    QAction* N2;                // separator
    QAction* N4;                // 关于
    QAction* N3;                // 关闭
    QAction* NEventList;        // 提醒列表…
    QAction* NImport;           // 导入…
    QAction* NExport;           // 导出到其他日历…
    QAction* NUpdateHolidays;   // 更新节假日数据
    QAction* NWeekSunday;       // 每周第一天：星期日
    QAction* NWeekMonday;       // 每周第一天：星期一
    QAction* NWeekNumbers;      // 显示周数
    QAction* NAutostart;        // 登录时启动
    QAction* NWorkdayReminders; // 调休上班提醒

signals:
    void FirstWeekdayChosen(int day); // 0 Sunday, 1 Monday
    void WeekNumbersSwitched(bool on);
    void WorkdayRemindersSwitched(bool on);

private:
    void AddSettingsItems(int firstWeekday);
    void SwitchAutostart(bool on);
    bool AutostartShown() const;

    TSettings& FSettings;
};
