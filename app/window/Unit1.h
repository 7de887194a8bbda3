#pragma once

// The window TForm1 and its controls, as resources/Unit1.ui places them from top to bottom:
//
//   pnlNowTime    the top band: the clock line «现在时间: …» on the right; a right click opens pm1
//     rbGL        公历: the Gregorian query mode, and the selected day's Gregorian date line
//     rbNL        农历: the lunar query mode, and the selected day's lunar date line
//   pnl2          the band of steps and lists
//     SpeedButton1 to SpeedButton4   a year back, a month back, a month on, a year on
//     SpeedButton5                   the present moment again (the day and its period)
//     ComboBox1   the year (typed or picked, in either calendar)
//     ComboBox2   the month: 1 to 12, or the lunar year's months with its leap month
//     ComboBox4   the day: of the Gregorian month, or 初一 to the lunar month's last
//     ComboBox3   the two-hour period (子时 to 亥时), a pick list; 子时 from 23:00 is the next day's
//   pnl1          the festival panel: the selected day's festivals and holidays
//   CnCalendar1   the month grid; its hint is the selected day's (events, notes, terms)
//   WeekColumn1   the week numbers beside the grid, where the user shows them
//   pnlGanZi      the bottom band: the stem-branch pillars of the year, month, day and period
//
// Beside them, made once the first frame is drawn: RxTrayIcon1, the icon in the notification
// area (Tray1 shows it, or our StatusNotifierItem instead), with the menu pm1 of TrayMenu1 and
// its items N1 显示, N5 隐藏, N2 a separator, N4 关于, N3 关闭 and those below them.

#include "app/Settings.h"
#include "app/tray/TrayMenu.h"
#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"
#include "ui_Unit1.h"

#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;
class TDesktopNotifier;
class TEventBook;
class TEventDialogs;
class TEventList;
class TEventServices;
class THolidayServices;
class TReminderClock;
class TTray;
class TTrayIcon;
class TWeekColumn;
class TWindowClock;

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
    // The tray's menu with all its items; the items of the menu's own names here too.
    TTrayMenu* TrayMenu1 = nullptr;
    QMenu* pm1 = nullptr;
    QAction* N1 = nullptr; // 显示
    QAction* N5 = nullptr; // 隐藏
    QAction* N2 = nullptr; // separator
    QAction* N4 = nullptr; // 关于
    QAction* N3 = nullptr; // 关闭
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
    TEventBook* EventBook() const;
    // The reminders of those events, told on the desktop from then on.
    TReminderClock* Reminders() const;
    TDesktopNotifier* Notifier() const;
    // A reminder's default action: the window, on the reminder's day.
    void ShowDay(lunisol::CalendarDay day);
    // The menu of a day of the grid (a right click, the menu key, Shift+F10): «添加提醒…» and
    // «编辑“标题”…» for each event of the day, each opening the event editor. Its object name
    // is DayMenu; it deletes itself once closed.
    void ShowDayMenu(lunisol::CalendarDay day, QPoint where);
    // Started with --hidden: the window stays hidden while a notification area takes the
    // icon, and shows where none does.
    void StartHidden();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateTrayMenu();
    void ApplySettings();
    void SetFirstWeekday(int day);
    void ShowWeekNumbers(bool on);
    void LayOutWindow();
    void FitWeekColumn();
    void FinishStart();
    void StartTray();
    void ConnectHandlers();
    void SetHint(std::string hint);
    void SelectPresentMoment();
    void StepWhenInTables(bool forward, bool year);
    void FillLunarLists();
    void ClearHintAndFestivals();
    void SetFittingText(QAbstractButton* button, const QString& text);
    void ShowDateInLists();

    void EventsChanged();
    void ShowEventDays(bool eventsChanged);
    std::string EventsHintOf(lunisol::CalendarDay day) const;
    std::string TrayTip(lunisol::CalendarDay today) const;
    lunisol::CalendarDay SelectedDay() const;
    void HolidaysChanged();
    void ShowClock();
    void ClockDayChanged(lunisol::CalendarDay today);
    void ClockTicked();

    std::string FHint;
    std::vector<std::string> FHolidayProblems;
    THolidayServices* FHolidays = nullptr;
    TEventServices* FEvents = nullptr;
    TEventDialogs* FEventDialogs = nullptr;
    TTrayIcon* FTrayIcon = nullptr;
    int FEventMonth = 0; // year * 12 + month of the event marks the grid has, 0 for none
    TSettings FOwnSettings;
    TSettings* FSettings;
    int FLocaleFirstWeekday = 0;
    QTimer FSizeSave; // the size is written once the user stops resizing
    bool FStartHidden = false;
    TWindowClock* FClock = nullptr;
    bool FNextDayNoteShown = false; // the selection is said to be the next day's 子时
    QMetaObject::Connection FFocusWatch;
    bool FStarted = false; // the year list is filled and the tray started
    bool FEnding = false;
};
