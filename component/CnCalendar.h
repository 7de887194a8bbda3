#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"
#include "calendar/Festivals.h"
#include "component/GridBase.h"
#include "calendar/LunarSteps.h"
#include "calendar/LunarYears.h"
#include "calendar/MonthPage.h"
#include "component/MonthBackdrop.h"
#include "calendar/Sexagenary.h"
#include "calendar/SolarTerms.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lunisol {
struct LunarDate;
struct PillarIndices;
} // namespace lunisol

// The month grid: one selected date, its Gregorian month laid out under a header row of weekday
// names, each day with its lunar day, lunar month name or solar term, festival mark and colours.
// Every change of the date runs RefreshLayout and then NotifyChange (OnChange); changes of the
// look run RefreshLayout alone. The selected date is the one state: RefreshLayout lays its
// month's page out and places the current cell on its day; the user's clicks move the current
// cell first and select its day in HandleClick.
class TCnCalendar : public TCustomGrid {
    Q_OBJECT
    Q_PROPERTY(int cnYear READ cnYear WRITE SetcnYear STORED false)
    Q_PROPERTY(int cnMonth READ cnMonth WRITE SetcnMonth STORED false)
    Q_PROPERTY(int cnDay READ cnDay WRITE SetcnDay STORED false)
    Q_PROPERTY(int Day READ Day WRITE SetDay STORED false)
    Q_PROPERTY(int Month READ Month WRITE SetMonth STORED false)
    Q_PROPERTY(int Year READ Year WRITE SetYear STORED false)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool FirstRowimg READ FirstRowimg WRITE SetFirstRowimg)
    Q_PROPERTY(bool ShowMonth READ ShowMonth WRITE SetShowMonth)
    Q_PROPERTY(QColor MonthFontcolor READ MonthFontcolor WRITE SetMonthFontcolor)
    Q_PROPERTY(int StartOfWeek READ StartOfWeek WRITE SetStartOfWeek)
    Q_PROPERTY(QString ImgFile READ ImgFile WRITE SetImgFile)
    Q_PROPERTY(bool UseCurrentDate READ UseCurrentDate WRITE SetUseCurrentDate)
    Q_PROPERTY(double SelectedDate READ SelectedDate WRITE SetSelectedDate STORED false)
    Q_PROPERTY(double MinDate READ MinDate WRITE SetMinDate)
    Q_PROPERTY(double MaxDate READ MaxDate WRITE SetMaxDate)

public:
    using DateSerial = lunisol::DateSerial;

    // The month lengths of a common year.
    static constexpr std::array<int32_t, 12> MonthDayCounts = [] {
        std::array<int32_t, 12> counts{};
        std::copy(lunisol::GregorianMonthLengths[0].begin(),
                  lunisol::GregorianMonthLengths[0].end(), counts.begin());
        return counts;
    }();
    static constexpr int kColumns = 7;
    static constexpr int kRows = 7;
    static const QColor kDefaultMonthFontcolor; // RGB 238, 247, 247

    explicit TCnCalendar(QWidget* parent = nullptr);
    ~TCnCalendar() override;

    // The selected date and its parts.
    DateSerial SelectedDate() const { return FSelectedDate; }
    void SetSelectedDate(DateSerial value);
    int32_t GetDatePart(int index) const;
    void SetDatePart(int index, int32_t value);
    int32_t GetLunarPart(int index) const;
    void SetLunarPart(int index, int32_t value);

    int cnYear() const { return GetLunarPart(1); }
    void SetcnYear(int v) { SetLunarPart(1, v); }
    int cnMonth() const { return GetLunarPart(2); }
    void SetcnMonth(int v) { SetLunarPart(2, v); }
    int cnDay() const { return GetLunarPart(3); }
    void SetcnDay(int v) { SetLunarPart(3, v); }
    int Year() const { return GetDatePart(1); }
    void SetYear(int v) { SetDatePart(1, v); }
    int Month() const { return GetDatePart(2); }
    void SetMonth(int v) { SetDatePart(2, v); }
    int Day() const { return GetDatePart(3); }
    void SetDay(int v) { SetDatePart(3, v); }

    // Steps; a step whose date would leave the date range (or the years 1 to 9999) does nothing.
    void ShiftMonth(int step);
    void ShowPrevMonth() { ShiftMonth(-1); }
    void ShowNextMonth() { ShiftMonth(+1); }
    void ShowPrevYear() { StepYear(-1); }
    void ShowNextYear() { StepYear(+1); }
    // Steps through the lunar calendar (lunar months, leap months included, or lunar years).
    // A run of steps keeps the lunar day and month that the first one started from, so that
    // a step and its reverse come back to it where a month had to give a nearer day. Empty,
    // and no change, where the target lies outside the date range or the lunar tables.
    std::optional<lunisol::LunarStep> StepLunarMonth(int step);
    std::optional<lunisol::LunarStep> StepLunarYear(int step);

    virtual int32_t DaysInSelectedMonth() const;
    virtual bool IsLeapGregorianYear(int32_t year) const;
    virtual int32_t DaysInGregorianMonth(int32_t year, int32_t month) const;
    virtual void RefreshLayout();

    // The selected date's month laid out from StartOfWeek: week w is row w + 1.
    const lunisol::MonthPage& Page() const { return FPage; }
    // The day that a cell of rows 1 to 6 shows, 0 for the header and the empty cells.
    int DayOfCell(int col, int row) const;
    // A weekday name in the header row, a day number, or empty.
    std::string CellText(int col, int row) const;
    void HandleResize(int clientWidth, int clientHeight);
    // 1 minus the column of day 1: the day in cell (c, r), r >= 1, is c + this + 7 (r - 1).
    int FirstCellOffset() const { return 1 - FPage.Lead(); }
    // Where a cell's parts stand, laid out in one place for every mark a day can carry: the
    // text centred in the cell, with the festival mark before the day number; the holiday mark
    // (休, 班) in a square slot in the top right corner; below it, in the bottom right corner, a
    // slot of the same size kept for the marks of events. The slots take the largest font the
    // cell allows, up to three pixels below the text's; where their column is in use, the text
    // keeps to the room left of it. No two parts overlap at any cell size: a text too wide for
    // its room takes a font up to two pixels smaller, and is cut to the room beyond that
    // (TextCut); slots that do not fit stay empty.
    struct CellLayout {
        QFont TextFont; // the grid's font, or a smaller one that fits the room
        QFont MarkFont;
        QRect Text;     // the text's advance by the font's height, cut to its room
        QRect Festival; // the festival mark at the start of Text; empty without one
        QRect Mark;     // the holiday mark's slot; empty where it does not fit
        QRect Events;   // the event marks' slot; empty where it does not fit
        int Baseline = 0;
        QPoint MarkOrigin; // where the holiday mark is drawn so that its glyph fills its slot
        bool TextCut = false;
    };
    // events: whether the bottom right slot is in use for this cell.
    static CellLayout LayOutCell(const QRect& cell, const QFont& font, const QString& text,
                                 const QString& mark, const QPaintDevice* device = nullptr,
                                 bool events = false);
    // The tooltip of a day cell under the mouse: the text for that day. Without it, or over
    // the header and the empty cells, the control's own tooltip shows.
    void SetDayHint(std::function<QString(lunisol::CalendarDay)> hint) {
        FDayHint = std::move(hint);
    }
    // The days that carry events, sorted: the window gives them for the shown month whenever
    // the month or the events change, so that a repaint only looks them up. Their cells carry
    // a mark in the events slot.
    void SetEventDays(std::vector<lunisol::CalendarDay> days);
    bool HasEvents(lunisol::CalendarDay day) const;
    // What a day cell's spoken name ends with (the day's events); empty for nothing.
    void SetDayEvents(std::function<std::string(lunisol::CalendarDay)> spoken) {
        FDayEvents = std::move(spoken);
    }
    std::string DayEvents(lunisol::CalendarDay day) const {
        return FDayEvents ? FDayEvents(day) : std::string();
    }
    // What the background under the cells is composed from now.
    BackdropLook CurrentBackdropLook() const;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool FirstRowimg() const { return FFirstRowimg; }
    void SetFirstRowimg(bool value);
    bool ShowMonth() const { return FShowMonth; }
    void SetShowMonth(bool value);
    QColor MonthFontcolor() const { return FMonthFontcolor; }
    void SetMonthFontcolor(const QColor& value);
    int StartOfWeek() const { return FStartOfWeek; }
    void SetStartOfWeek(int value);
    QString ImgFile() const { return FImgFile; }
    // Loads the picture; raises EConvertError for a file that is there but no readable picture.
    void SetImgFile(const QString& value);
    bool UseCurrentDate() const { return FUseCurrentDate; }
    void SetUseCurrentDate(bool value);

    // What the selected cell says after its day to a screen reader (that it is the next day's
    // 子时, say); empty for nothing. Renewed with the cells' names on the next RefreshLayout.
    const std::string& SelectionNote() const { return FSelectionNote; }
    void SetSelectionNote(std::string note) { FSelectionNote = std::move(note); }

    // The days that the part setters and the steps may select (whole days, both included).
    DateSerial MinDate() const { return FMinDate; }
    void SetMinDate(DateSerial value);
    DateSerial MaxDate() const { return FMaxDate; }
    void SetMaxDate(DateSerial value);

    // The calendar computations that the window asks its calendar for.
    static int32_t LeapMonthOf(int32_t year);
    static int32_t LunarMonthDays(int32_t year, int32_t month);
    static std::string SolarTermNameOfDate(DateSerial d);
    static void ComputePillars(lunisol::PillarIndices& p, DateSerial d);
    static std::string CyclicLabel(int32_t n);
    static std::string GregorianFestivalOf(DateSerial d);
    static std::string LunarFestivalOf(DateSerial d);

    // The steps that the wheel and the page keys ask for.
    enum class TStep { PrevYear, PrevMonth, NextMonth, NextYear };
    Q_ENUM(TStep)

signals:
    void OnChange(TCnCalendar* sender);
    // The wheel (a notch: a month) or PageUp / PageDown (with Ctrl: a year) asks for a step.
    // Where nothing is connected, the grid steps by Gregorian months and years itself.
    void OnStep(TCnCalendar::TStep step);
    // A day's menu is asked for: a right click on a day cell (which selects it first), or the
    // menu key or Shift+F10 on the current cell. `where` is the menu's place on the screen.
    void DayMenuRequested(lunisol::CalendarDay day, QPoint where);

protected:
    bool CanSelectCell(int col, int row) override;
    void HandleClick() override;
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect,
                   CellState state) override;
    virtual void NotifyChange();
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const QPixmap& EventDot(int side, const QColor& ink, qreal ratio) const;
    void RequestDayMenu(QPoint where);
    QPoint CurrentCellMenuPlace() const; // below the middle of the current cell
    void StepYear(int step);
    void RequestStep(TStep step);
    void MoveToDay(DateSerial day); // a keyboard move: the click notification, then the day
    std::optional<lunisol::LunarStep> TakeLunarStep(std::optional<lunisol::LunarStep> step);
    lunisol::LunarDate LunarStepStart() const;
    bool InRange(DateSerial day) const;
    int32_t LunarMonthLength(int32_t year, int32_t signedMonth) const;
    void SelectDay(DateSerial day); // a part setter's change: store, refresh, notify
    const QImage& Backdrop();

    DateSerial FSelectedDate = 0;
    // The page of FSelectedDate's month, laid out anew by RefreshLayout.
    lunisol::MonthPage FPage = lunisol::MonthPage::Containing(lunisol::CalendarDay{}, 0);
    QColor FMonthFontcolor;
    bool FReadOnly = false;
    int FStartOfWeek = 0;
    QString FImgFile;
    bool FFirstRowimg = false;
    bool FShowMonth = false;
    bool FUseCurrentDate = false;
    QImage FBackground; // the picture of ImgFile
    DateSerial FMinDate = lunisol::kFirstDay;
    DateSerial FMaxDate = lunisol::kLastDay;
    TMonthBackdrop FBackdrop;
    DateSerial FPaintToday = 0; // read once per repaint, so that all cells agree on today
    std::string FSelectionNote;
    std::function<QString(lunisol::CalendarDay)> FDayHint;
    std::vector<lunisol::CalendarDay> FEventDays;
    struct EventDotPicture {
        int Side;
        QColor Ink;
        qreal Ratio;
        QPixmap Picture;
    };
    mutable std::vector<EventDotPicture> FEventDots;
    std::function<std::string(lunisol::CalendarDay)> FDayEvents;
    int FWheelAngle = 0; // eighths of a degree not yet turned into a step
    // The last lunar step: the day that it reached and the lunar date that it wanted.
    DateSerial FLunarStepDay = -1;
    lunisol::LunarDate FLunarStepWanted;
};
