#pragma once

#include "app/Settings.h"
#include "ui_Unit1.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;
class TDesktopNotifier;
class TEventBook;
class TEventList;
class TReminderClock;
class THolidayUpdater;
class THolidayWatch;
class TTray;
class TWeekColumn;
namespace lunisol::events {
struct EventRecord;
}

// The one window: the clock line and the query modes, the step buttons and the lists, the
// festival panel, the month grid and the stem-branch panel, with an icon in the notification
// area. The selected date lives in the grid; every handler below runs on a user's action.
class TForm1 : public QWidget, public Ui::Form1 {
    Q_OBJECT

public:
    using DateSerial = lunisol::DateSerial;

    // The window's smallest size, the size it was designed at.
    static constexpr QSize kSmallest{473, 358};

    // With the program's settings (read, and written when the user changes one), or without:
    // then the settings live in memory alone and the week begins on Sunday whatever the
    // locale says (the tests' windows).
    explicit TForm1(QWidget* parent = nullptr, TSettings* settings = nullptr);
    ~TForm1() override;

    // The icon for XEmbed trays, and what shows it or our StatusNotifierItem instead: made
    // once the window's first frame is drawn (as the year list's items are), since reaching
    // the session bus and the tray would hold that frame back.
    QSystemTrayIcon* RxTrayIcon1 = nullptr;
    TTray* Tray1 = nullptr;
    QMenu* pm1 = nullptr;
    QAction* N1 = nullptr; // 显示
    QAction* N5 = nullptr; // 隐藏
    QAction* N2 = nullptr; // separator
    QAction* N4 = nullptr; // 关于
    QAction* N3 = nullptr; // 关闭
    // Below the items above, after a separator.
    QAction* NEventList = nullptr;      // 提醒列表…
    QAction* NImport = nullptr;         // 导入…
    QAction* NExport = nullptr;         // 导出到其他日历…
    QAction* NUpdateHolidays = nullptr; // 更新节假日数据
    // The settings, last in the menu.
    QAction* NWeekSunday = nullptr;       // 每周第一天：星期日
    QAction* NWeekMonday = nullptr;       // 每周第一天：星期一
    QAction* NWeekNumbers = nullptr;      // 显示周数
    QAction* NWorkdayReminders = nullptr; // 调休上班提醒
    QAction* NAutostart = nullptr;        // 登录时启动
    TWeekColumn* WeekColumn1 = nullptr;

    // The grid's hint as composed, CR CR LF breaks included (the tooltip shows it with LFs).
    const std::string& Hint() const { return FHint; }

    void CnCalendar1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void ComboBox1Change();
    void ComboBox1Exit();
    void ComboBox2Change();
    void ComboBox4Change();
    void FormCreate();
    void rbGLClick();
    void rbNLClick();
    void N1Click();
    void N5Click();
    void N4Click();
    void N3Click();
    void NUpdateHolidaysClick();
    void NEventListClick();
    void NImportClick();
    void NExportClick();
    // The list of 提醒列表…, while it is open.
    TEventList* EventList() const;
    // Problems of the holiday files read at the start: the first is shown once, just after the
    // first frame (standard error has them all already).
    void SetHolidayProblems(std::vector<std::string> problems) {
        FHolidayProblems = std::move(problems);
    }
    bool FormCloseQuery(); // true: the window may close
    // Once a second: the clock line shows the present moment, and at midnight the grid's
    // today mark and the tray icon's hint move to the new day. The selected date and the
    // lists stay as they are.
    void ClockTick();
    static std::string GetFileVersionText(const std::string& FileName);
    // The hint of a day: the term note, the festivals and holidays and the terms of its month.
    // The selected day's shows on the grid, each cell's over that cell. The festival panel's
    // caption comes out in `festivals`.
    static std::string DayHint(DateSerial d, std::string* festivals = nullptr);
    // The user's events, read just after the first frame; null before.
    TEventBook* EventBook() const { return FEventBook; }
    // The reminders of those events, told on the desktop from then on.
    TReminderClock* Reminders() const { return FReminders; }
    TDesktopNotifier* Notifier() const { return FNotifier; }
    // A reminder's default action: the window, on the reminder's day.
    void ShowDay(DateSerial day);
    // The menu of a day of the grid (a right click, the menu key, Shift+F10): «添加提醒…» and
    // «编辑“标题”…» for each event of the day, each opening the event editor. Its object name
    // is DayMenu; it deletes itself once closed.
    void ShowDayMenu(DateSerial day, QPoint where);
    // A single click on the tray icon (XEmbed's Trigger, once the double-click interval has
    // passed without a second one; a StatusNotifierItem's Activate at once): shows the
    // window, or hides it when it was shown and active at the click.
    void TrayClick(bool wasShownAndActive);
    // Started with --hidden: the window stays hidden while a notification area takes the
    // icon, and shows where none does.
    void StartHidden();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateTray();
    void AddSettingsItems();
    void ApplySettings();
    void SetFirstWeekday(int day);
    void ShowWeekNumbers(bool on);
    void SwitchAutostart(bool on);
    void LayOutWindow();
    void FitWeekColumn();
    void TrayActivated(int reason);
    void ShowIfTrayMissing();
    void FinishStart();
    void StartTray();
    void ConnectHandlers();
    void SetHint(std::string hint);
    void SelectPresentMoment();
    void StepWhenInTables(bool forward, bool year);
    void FillLunarLists();
    int SelectedIndex(const QComboBox* list) const;
    void ClearHintAndFestivals();
    void SetFittingText(QAbstractButton* button, const QString& text);
    void ShowDateInLists();
    void FillDayList(const std::vector<std::string>& items);
    static void FillList(QComboBox* list, const std::vector<std::string>& items);
    static bool ListHolds(const QComboBox* list, const std::vector<std::string>& items);

    void ShowHolidayProblems();
    void EventsChanged();
    void StartReminders();
    void ShowReminderElsewhere(const QString& summary, const QString& body);
    void ShowEventDays(bool eventsChanged);
    // The editor over `parent` (the window, or the list of reminders); a new event on `day`.
    void EditEventOn(int32_t day, const lunisol::events::EventRecord* record, QWidget* parent);
    std::string EventsHintOf(DateSerial d) const;
    std::string TrayTip(DateSerial today) const;
    void HolidaysChanged();
    void ShowClock();
    void ScheduleClockTick();

    std::string FHint;
    std::vector<std::string> FHolidayProblems;
    THolidayWatch* FHolidayWatch = nullptr;
    THolidayUpdater* FHolidayUpdater = nullptr;
    TEventBook* FEventBook = nullptr;
    TReminderClock* FReminders = nullptr;
    TDesktopNotifier* FNotifier = nullptr;
    QPointer<TEventList> FEventList;
    int FEventMonth = 0; // year * 12 + month of the event marks the grid has, 0 for none
    TSettings FOwnSettings;
    TSettings* FSettings;
    int FLocaleFirstWeekday = 0;
    QTimer FTrayClick;            // waits out the double-click interval after a Trigger
    bool FTrayClickHides = false; // the window was shown and active at that Trigger
    QTimer FSizeSave;             // the size is written once the user stops resizing
    bool FStartHidden = false;
    QTimer FClock;
    DateSerial FClockToday = 0;     // the day that the grid's today mark was last drawn for
    bool FNextDayNoteShown = false; // the selection is said to be the next day's 子时
    QMetaObject::Connection FFocusWatch;
    bool FFirstFrameAwaited = false; // to finish the start just after it
    bool FStarted = false;           // the year list is filled and the tray started
    bool FEnding = false;
};
