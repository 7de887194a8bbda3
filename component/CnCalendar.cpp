#include "component/CnCalendar.h"

#include "calendar/ConvertError.h"
#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "component/look/CellLook.h"
#include "component/CnCalendarAccessible.h"
#include "component/QtColor.h"
#include "component/look/Contrast.h"

#include <QAccessible>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>
#include <QHelpEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace lunisol;

const QColor TCnCalendar::kDefaultMonthFontcolor{238, 247, 247};

namespace {

// A value that stands for a day of the date range, else the date encoder's error.
int32_t CheckedDay(DateSerial value) {
    int32_t day = 0;
    if (!DayNumberOf(value, day))
        MakeDate(0, 0, 0); // raises "Invalid argument to date encode"
    return day;
}

} // namespace

TCnCalendar::TCnCalendar(QWidget* parent) : TCustomGrid(parent) {
    InstallCnCalendarAccessibility();
    FUseCurrentDate = true;
    SetGridSize(kColumns, kRows, 1);
    FSelectedDate = Today();
    SetShowMonth(true);
    SetMonthFontcolor(kDefaultMonthFontcolor);
    RefreshLayout();
}

TCnCalendar::~TCnCalendar() = default;

void TCnCalendar::SetSelectedDate(DateSerial value) {
    // A value outside the date range is refused before it is stored, so the control keeps a
    // date that every table and name can answer for.
    CheckedDay(value);
    FSelectedDate = value;
    FLunarStepDay = -1; // any other change ends a run of lunar steps
    RefreshLayout();
    NotifyChange();
}

int32_t TCnCalendar::GetDatePart(int index) const {
    const CivilDate date = SplitDate(FSelectedDate);
    switch (index) {
    case 1: return date.Year;
    case 2: return date.Month;
    case 3: return date.Day;
    default: return -1;
    }
}

void TCnCalendar::SetDatePart(int index, int32_t value) {
    if (value < 1)
        return;
    const CivilDate date = SplitDate(FSelectedDate);
    int32_t y = date.Year;
    int32_t m = date.Month;
    int32_t d = date.Day;
    switch (index) {
    case 1:
        if (value == y)
            return;
        y = value;
        break;
    case 2:
        if (value > 12 || value == m)
            return;
        m = value;
        break;
    case 3:
        if (value > DaysInSelectedMonth() || value == d)
            return;
        d = value;
        break;
    default: return;
    }
    if (d > DaysInGregorianMonth(y, m))
        d = DaysInGregorianMonth(y, m);
    SelectDay(MakeDate(y, m, d));
}

int32_t TCnCalendar::GetLunarPart(int index) const {
    switch (index) {
    case 1: return LunarYearOfDate(FSelectedDate);
    case 2: return LunarMonthOfDate(FSelectedDate);
    case 3: return LunarDayOfDate(FSelectedDate);
    default: return -1;
    }
}

int32_t TCnCalendar::LunarMonthLength(int32_t year, int32_t signedMonth) const {
    if (signedMonth < 0)
        return LeapMonthDays(year);
    return signedMonth == 0 ? 0 : LunarMonthDays(year, signedMonth);
}

void TCnCalendar::SetLunarPart(int index, int32_t value) {
    int32_t y = GetLunarPart(1);
    int32_t m = GetLunarPart(2);
    int32_t d = GetLunarPart(3);
    switch (index) {
    case 1:
        if (value < 1 || value == y)
            return;
        y = value;
        break;
    case 2:
        if (value == 0 || value > 12 || value < -12 || value == m)
            return;
        m = value;
        break;
    case 3:
        if (value < 1 || value > LunarMonthLength(y, m) || value == d)
            return;
        d = value;
        break;
    default: return;
    }
    d = std::min(d, LunarMonthLength(y, m));
    const LunarDate target = MakeLunarDate(y, m, d);
    // A leap month that the year lacks, or a year beyond the tables, names no day.
    if (!IsValidLunarDate(target))
        return;
    SelectDay(LunarToGregorian(target));
}

void TCnCalendar::SelectDay(DateSerial day) {
    if (!InRange(day))
        return;
    FSelectedDate = day;
    FLunarStepDay = -1;
    FUseCurrentDate = false;
    RefreshLayout();
    NotifyChange();
}

bool TCnCalendar::InRange(DateSerial day) const { return day >= FMinDate && day <= FMaxDate; }

void TCnCalendar::ShiftMonth(int step) {
    const CivilDate date = SplitDate(FSelectedDate);
    const int32_t d0 = date.Day;
    const int32_t anchor = step > 0 ? DaysInGregorianMonth(date.Year, date.Month) : 1;
    const CivilDate target = SplitDate(MakeDate(date.Year, date.Month, anchor) + step);
    if (target.Year == 0) // before year 1 or after 9999
        return;
    const int32_t last = DaysInGregorianMonth(target.Year, target.Month);
    const DateSerial day = MakeDate(target.Year, target.Month, d0 < last ? d0 : last);
    if (!InRange(day))
        return;
    SetSelectedDate(day);
}

void TCnCalendar::StepYear(int step) {
    const CivilDate date = SplitDate(FSelectedDate);
    const int32_t year = date.Year + step;
    if (year < 1 || year > 9999)
        return;
    const int32_t day = std::min<int32_t>(date.Day, DaysInGregorianMonth(year, date.Month));
    if (!InRange(MakeDate(year, date.Month, day)))
        return;
    if (IsLeapGregorianYear(date.Year) && date.Month == 2 && date.Day == 29)
        SetDatePart(3, 28);
    SetDatePart(1, year);
}

// Where a run of lunar steps stands: the date the last step wanted while its day is still the
// selected one, else the lunar date of the selected day.
LunarDate TCnCalendar::LunarStepStart() const {
    if (FSelectedDate == FLunarStepDay)
        return FLunarStepWanted;
    return LunarDateOf(FSelectedDate).value_or(LunarDate{});
}

std::optional<LunarStep> TCnCalendar::StepLunarMonth(int step) {
    LunarDate from = LunarStepStart();
    // The month that the run stands in now, with the day it keeps.
    if (const std::optional<LunarDate> now = LunarDateOf(FSelectedDate)) {
        const int32_t day = from.Day;
        from = *now;
        from.Day = std::max(day, now->Day);
    }
    return TakeLunarStep(StepLunarMonths(from, step));
}

std::optional<LunarStep> TCnCalendar::StepLunarYear(int step) {
    return TakeLunarStep(StepLunarYears(LunarStepStart(), step));
}

std::optional<LunarStep> TCnCalendar::TakeLunarStep(std::optional<LunarStep> step) {
    if (!step || !InRange(step->Day.Start()))
        return std::nullopt;
    SetSelectedDate(step->Day.Start());
    FLunarStepDay = step->Day.Start(); // after the change, which ends the run before
    FLunarStepWanted = step->Wanted;
    return step;
}

int32_t TCnCalendar::DaysInSelectedMonth() const {
    return DaysInGregorianMonth(GetDatePart(1), GetDatePart(2));
}

bool TCnCalendar::IsLeapGregorianYear(int32_t year) const { return LeapYearTest(year); }

int32_t TCnCalendar::DaysInGregorianMonth(int32_t year, int32_t month) const {
    if (month < 1 || month > 12)
        return 0;
    int32_t days = MonthDayCounts[month - 1];
    if (month == 2 && IsLeapGregorianYear(year))
        ++days;
    return days;
}

void TCnCalendar::RefreshLayout() {
    // The selected date always lies in the date range (SetSelectedDate refuses others).
    const CalendarDay day = CalendarDay::Of(FSelectedDate).value_or(CalendarDay{});
    FPage = MonthPage::Containing(day, FStartOfWeek);
    const MonthPage::Cell cell = FPage.CellOf(day - FPage.First() + 1);
    PlaceCurrentCell(cell.Col, cell.Week + 1);
    InvalidateGrid();
    if (QAccessible::isActive()) {
        // Every cell may show another text now.
        QAccessibleTableModelChangeEvent change(this,
                                                QAccessibleTableModelChangeEvent::DataChanged);
        change.setFirstRow(0);
        change.setLastRow(kRows - 1);
        change.setFirstColumn(0);
        change.setLastColumn(kColumns - 1);
        QAccessible::updateAccessibility(&change);
    }
}

int TCnCalendar::DayOfCell(int col, int row) const {
    return row < 1 ? 0 : FPage.DayAt(col, row - 1);
}

std::string TCnCalendar::CellText(int col, int row) const {
    if (row == 0 && col >= 0 && col < kColumns)
        return ShortWeekdayNames(FPage.WeekdayOf(col) + 1);
    const int day = DayOfCell(col, row);
    return day == 0 ? std::string() : IntegerText(day);
}

// Only the user's moves ask: RefreshLayout places the current cell itself.
bool TCnCalendar::CanSelectCell(int col, int row) {
    return !FReadOnly && !CellText(col, row).empty() && TCustomGrid::CanSelectCell(col, row);
}

void TCnCalendar::HandleClick() {
    TCustomGrid::HandleClick();
    if (const int day = DayOfCell(Col(), Row()))
        SetDatePart(3, day);
}

void TCnCalendar::NotifyChange() {
    AnnounceCalendarSelection(this);
    emit OnChange(this);
}

void TCnCalendar::HandleResize(int clientWidth, int clientHeight) {
    SetDefaultColWidth((clientWidth - 6 * GridLineWidth()) / 7);
    SetDefaultRowHeight((clientHeight - 6 * GridLineWidth()) / 7);
}

void TCnCalendar::resizeEvent(QResizeEvent* event) {
    TCustomGrid::resizeEvent(event);
    const QRect client = contentsRect();
    HandleResize(client.width(), client.height());
}

void TCnCalendar::focusInEvent(QFocusEvent* event) {
    TCustomGrid::focusInEvent(event);
    // Coming in from the keyboard, a reader should land on the selected day, not on the bare
    // table: after the widget's own focus notice, which follows this handler. A click
    // announces the cell it selects.
    if (event->reason() != Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] { AnnounceCalendarFocus(this); });
}

// The keys move the selected day as desktop calendars do: by a day or a week across the
// edges of the month, to its first or last day, by a month or (with Ctrl) a year.
void TCnCalendar::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const DateSerial day = std::trunc(FSelectedDate);
    const CivilDate date = SplitDate(day);
    switch (event->key()) {
    case Qt::Key_Left: MoveToDay(day - 1); break;
    case Qt::Key_Right: MoveToDay(day + 1); break;
    case Qt::Key_Up: MoveToDay(day - 7); break;
    case Qt::Key_Down: MoveToDay(day + 7); break;
    case Qt::Key_Home: MoveToDay(day - (date.Day - 1)); break;
    case Qt::Key_End: MoveToDay(day + (DaysInSelectedMonth() - date.Day)); break;
    case Qt::Key_PageUp: RequestStep(ctrl ? TStep::PrevYear : TStep::PrevMonth); break;
    case Qt::Key_PageDown: RequestStep(ctrl ? TStep::NextYear : TStep::NextMonth); break;
    case Qt::Key_F10:
        if (event->modifiers() != Qt::ShiftModifier) {
            TCustomGrid::keyPressEvent(event);
            return;
        }
        RequestDayMenu(CurrentCellMenuPlace());
        break;
    default: TCustomGrid::keyPressEvent(event); return;
    }
    event->accept();
}

// A notch of the wheel is a month, up earlier; a touchpad's small deltas add up to notches.
void TCnCalendar::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    event->accept();
    if (delta == 0 || FReadOnly)
        return;
    if ((delta > 0) != (FWheelAngle > 0))
        FWheelAngle = 0; // a turn the other way starts afresh
    FWheelAngle += delta;
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    for (; FWheelAngle >= kNotch; FWheelAngle -= kNotch)
        RequestStep(TStep::PrevMonth);
    for (; FWheelAngle <= -kNotch; FWheelAngle += kNotch)
        RequestStep(TStep::NextMonth);
}

bool TCnCalendar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && FDayHint) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPoint cell = CellAt(help->pos() - contentsRect().topLeft());
        if (DayOfCell(cell.x(), cell.y())) {
            const QRect rect = CellRect(cell.x(), cell.y()).translated(contentsRect().topLeft());
            QToolTip::showText(help->globalPos(), FDayHint(FPage.DateAt(cell.x(), cell.y() - 1)),
                               this, rect);
            return true;
        }
    }
    return TCustomGrid::event(event);
}

// The right button selects the day under it, as the left one does, before its menu opens;
// the menu key opens the menu of the current cell.
void TCnCalendar::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() != QContextMenuEvent::Mouse) {
        RequestDayMenu(CurrentCellMenuPlace());
        return;
    }
    const QPoint cell = CellAt(event->pos() - contentsRect().topLeft());
    if (!DayOfCell(cell.x(), cell.y()))
        return;
    setFocus(Qt::MouseFocusReason);
    if (MoveCurrentCell(cell.x(), cell.y()))
        HandleClick();
    RequestDayMenu(event->globalPos());
}

QPoint TCnCalendar::CurrentCellMenuPlace() const {
    const QRect cell = CellRect(Col(), Row()).translated(contentsRect().topLeft());
    return mapToGlobal(QPoint(cell.left() + cell.width() / 2, cell.bottom()));
}

void TCnCalendar::RequestDayMenu(QPoint where) {
    if (FReadOnly || !DayOfCell(Col(), Row()))
        return;
    if (const std::optional<CalendarDay> day = CalendarDay::Of(FSelectedDate))
        emit DayMenuRequested(*day, where);
}

void TCnCalendar::RequestStep(TStep step) {
    if (FReadOnly)
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&TCnCalendar::OnStep))) {
        emit OnStep(step);
        return;
    }
    switch (step) {
    case TStep::PrevYear: ShowPrevYear(); break;
    case TStep::PrevMonth: ShowPrevMonth(); break;
    case TStep::NextMonth: ShowNextMonth(); break;
    case TStep::NextYear: ShowNextYear(); break;
    }
}

void TCnCalendar::MoveToDay(DateSerial day) {
    if (!InRange(day) || day == std::trunc(FSelectedDate))
        return;
    TCustomGrid::HandleClick(); // with ReadOnly the tried move is all there is
    if (!FReadOnly)
        SelectDay(day);
}

void TCnCalendar::paintEvent(QPaintEvent* event) {
    FPaintToday = Today();
    TCustomGrid::paintEvent(event);
}

void TCnCalendar::SetFirstRowimg(bool value) {
    FFirstRowimg = value;
    RefreshLayout();
}

void TCnCalendar::SetShowMonth(bool value) {
    FShowMonth = value;
    RefreshLayout();
}

void TCnCalendar::SetMonthFontcolor(const QColor& value) {
    FMonthFontcolor = value;
    RefreshLayout();
}

void TCnCalendar::SetStartOfWeek(int value) {
    if (value == FStartOfWeek || value < 0 || value > 6)
        return;
    FStartOfWeek = value;
    RefreshLayout();
}

void TCnCalendar::SetImgFile(const QString& value) {
    if (!value.isEmpty() && QFileInfo(value).isFile()) {
        QImageReader reader(value);
        QImage picture;
        if (!reader.read(&picture))
            throw EConvertError("'" + value.toStdString() + "' is not a valid picture file (" +
                                reader.errorString().toStdString() + ")");
        // One format that paints straight onto the backdrop, whatever the file held.
        const bool opaque = !picture.hasAlphaChannel();
        FBackground = picture.convertToFormat(opaque ? QImage::Format_RGB32
                                                     : QImage::Format_ARGB32_Premultiplied);
        FImgFile = value;
    } else {
        FImgFile.clear();
    }
    RefreshLayout();
}

void TCnCalendar::SetUseCurrentDate(bool value) {
    if (value == FUseCurrentDate)
        return;
    FUseCurrentDate = value;
    if (value) {
        FSelectedDate = Today();
        RefreshLayout();
    }
}

void TCnCalendar::SetMinDate(DateSerial value) {
    FMinDate = CheckedDay(value);
    FMaxDate = std::max(FMaxDate, FMinDate);
}

void TCnCalendar::SetMaxDate(DateSerial value) {
    FMaxDate = CheckedDay(value);
    FMinDate = std::min(FMinDate, FMaxDate);
}

BackdropLook TCnCalendar::CurrentBackdropLook() const {
    BackdropLook look;
    look.Size = size();
    look.DevicePixelRatio = devicePixelRatioF();
    look.Color = Color();
    look.BandColor = palette().color(QPalette::Button);
    look.BandHeight = DefaultRowHeight();
    look.PictureKey = FImgFile.isEmpty() ? 0 : FBackground.cacheKey();
    look.ShowMonth = FShowMonth;
    look.Month = FPage.Month();
    // The watermark is a faint tint of the background: a light one on a dark Base would stand
    // behind the light texts of the days.
    const TColor base = ToTColor(look.Color);
    look.MonthColor =
        IsDark(base) ? ToQColor(Mix(base, ToTColor(FMonthFontcolor), 0.12)) : FMonthFontcolor;
    return look;
}

const QImage& TCnCalendar::Backdrop() {
    static const QImage none;
    return FBackdrop.Image(CurrentBackdropLook(), FImgFile.isEmpty() ? none : FBackground);
}

void TCnCalendar::PaintCell(QPainter& painter, int col, int row, const QRect& rect,
                            CellState state) {
    if (row > 0 || FFirstRowimg) {
        const QImage& backdrop = Backdrop();
        const qreal dpr = backdrop.devicePixelRatio();
        painter.drawImage(
            rect, backdrop,
            QRectF(rect.x() * dpr, rect.y() * dpr, rect.width() * dpr, rect.height() * dpr));
    }
    const QPalette& pal = palette();
    CellPalette colours;
    colours.Base = ToTColor(Color());
    colours.Text = ToTColor(pal.color(QPalette::Text));
    colours.Highlight = ToTColor(pal.color(QPalette::Highlight));
    colours.HighlightedText = ToTColor(pal.color(QPalette::HighlightedText));
    const int day = DayOfCell(col, row);
    const CellLook look = LookOfCell(CellText(col, row), day, state.Selected, FPage.Year(),
                                     FPage.Month(), FPaintToday, colours);
    if (look.Background == CellLook::Fill::Solid)
        painter.fillRect(rect, ToQColor(look.FillColor));
    // The header keeps the pen the grid prepared for it, on the button face.
    if (row > 0)
        painter.setPen(ToQColor(look.TextColor));
    const QString text = QString::fromStdString(look.Text);
    const QString mark = QString::fromUtf8(look.Mark.data(), qsizetype(look.Mark.size()));
    const bool events = day != 0 && HasEvents(FPage.DateAt(col, row - 1));
    const CellLayout layout =
        LayOutCell(rect, painter.font(), text, mark, painter.device(), events);
    if (layout.TextFont != painter.font())
        painter.setFont(layout.TextFont);
    if (layout.TextCut) {
        painter.save();
        painter.setClipRect(layout.Text, Qt::IntersectClip);
    }
    painter.drawText(layout.Text.left(), layout.Baseline, text);
    if (layout.TextCut)
        painter.restore();
    if (!mark.isEmpty() && !layout.Mark.isEmpty()) {
        painter.setFont(layout.MarkFont);
        painter.setPen(ToQColor(look.MarkColor));
        painter.drawText(layout.MarkOrigin, mark);
    }
    // A dot in the palette's own text colour (a festival's or a term's colour would read as
    // part of the day's text), made to read on the cell's fill.
    if (events && !layout.Events.isEmpty()) {
        const TColor fill = BackgroundOf(look, colours);
        const TColor ink = Readable(ContrastRatio(colours.Text, fill) >=
                                            ContrastRatio(colours.HighlightedText, fill)
                                        ? colours.Text
                                        : colours.HighlightedText,
                                    fill, kCellInkContrast);
        const int side = std::max(layout.Events.width() * 3 / 5, 4);
        painter.drawPixmap(layout.Events.center() - QPoint(side / 2, side / 2),
                           EventDot(side, ToQColor(ink), painter.device()->devicePixelRatioF()));
    }
}

// An antialiased ellipse in every cell cost a sixth of a full repaint; the dot is drawn once
// for each size, colour and pixel ratio (the selected cell's ink differs from the others').
const QPixmap& TCnCalendar::EventDot(int side, const QColor& ink, qreal ratio) const {
    for (const EventDotPicture& dot : FEventDots)
        if (dot.Side == side && dot.Ink == ink && dot.Ratio == ratio)
            return dot.Picture;
    if (FEventDots.size() >= 4)
        FEventDots.clear();
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter dot(&picture);
    dot.setRenderHint(QPainter::Antialiasing);
    dot.setPen(Qt::NoPen);
    dot.setBrush(ink);
    dot.drawEllipse(QRect(0, 0, side, side));
    dot.end();
    return FEventDots.emplace_back(EventDotPicture{side, ink, ratio, std::move(picture)}).Picture;
}

void TCnCalendar::SetEventDays(std::vector<CalendarDay> days) {
    std::sort(days.begin(), days.end());
    if (days == FEventDays)
        return;
    FEventDays = std::move(days);
    update();
}

bool TCnCalendar::HasEvents(CalendarDay day) const {
    return std::binary_search(FEventDays.begin(), FEventDays.end(), day);
}

// The conversions, terms, pillars and festivals, under the names the window calls them by.
int32_t TCnCalendar::LeapMonthOf(int32_t year) { return lunisol::LeapMonthOf(year); }
int32_t TCnCalendar::LunarMonthDays(int32_t year, int32_t month) {
    return lunisol::LunarMonthDays(year, month);
}
std::string TCnCalendar::SolarTermNameOfDate(DateSerial d) {
    return lunisol::SolarTermNameOfDate(d);
}
void TCnCalendar::ComputePillars(PillarIndices& p, DateSerial d) { lunisol::ComputePillars(p, d); }
std::string TCnCalendar::CyclicLabel(int32_t n) { return lunisol::CyclicLabel(n); }
std::string TCnCalendar::GregorianFestivalOf(DateSerial d) {
    return lunisol::GregorianFestivalOf(d);
}
std::string TCnCalendar::LunarFestivalOf(DateSerial d) { return lunisol::LunarFestivalOf(d); }
