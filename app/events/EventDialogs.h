#pragma once

#include "calendar/CalendarDay.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>

class QWidget;
class TEventList;
class TEventServices;
namespace lunisol::events {
struct EventRecord;
}

// The window's dialogs on the events, each over the window: the menu of a day, the editor,
// 提醒列表…, 导入…, 导出到其他日历… and the note on skipped files. Each does nothing while the
// events have not started (no book), apart from the day's menu, whose «添加提醒…» is off then.
class TEventDialogs : public QObject {
    Q_OBJECT

public:
    // Where a new event starts: on the window's selected day, as a lunar date where the
    // window is in lunar mode.
    using SelectedDay = std::function<lunisol::CalendarDay()>;
    using LunarMode = std::function<bool()>;

    TEventDialogs(QWidget* window, const TEventServices& events, SelectedDay selectedDay,
                  LunarMode lunarMode);

    // «添加提醒…» and «编辑“标题”…» for each event of `day`, each opening the editor. Its
    // object name is DayMenu; it deletes itself once closed.
    void ShowDayMenu(lunisol::CalendarDay day, QPoint where);
    // The editor over `parent`; a new event (record null) on `day`.
    void EditOn(lunisol::CalendarDay day, const lunisol::events::EventRecord* record,
                QWidget* parent);
    // One list, made on the first ask and brought to the front on the next ones.
    void ShowList();
    TEventList* List() const;
    void Import();
    void Export(lunisol::CalendarDay today);
    // Once per start: the files skipped because the program ended on them before.
    void TellSkippedFiles();

private:
    QWidget* FWindow;
    const TEventServices& FEvents;
    SelectedDay FSelectedDay;
    LunarMode FLunarMode;
    QPointer<TEventList> FList;
};
