#include "component/look/CellLook.h"

#include "calendar/DateCn.h"
#include "calendar/Festivals.h"
#include "calendar/Holidays.h"
#include "calendar/SolarTerms.h"
#include "component/look/Contrast.h"

#include <optional>

namespace lunisol {

namespace {

constexpr std::string_view kFirstLunarDay = "初一";
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

// The ink of the corner marks: a day off in red, a working day in grey.
constexpr TColor kDayOffInk = RgbColor(204, 0, 0);
constexpr TColor kWorkDayInk = RgbColor(80, 80, 80);
// The marks are smaller than the texts: their ink aims higher still.
constexpr double kMarkContrast = 7.0;

// The weekend and today fills: the calendar's own in a light palette, tints of the palette's
// Base with the same hue in a dark one.
TColor FillFor(TColor lightFill, TColor hue, const CellPalette& palette) {
    return IsDark(palette.Base) ? Mix(palette.Base, hue, 0.22) : lightFill;
}

} // namespace

LunarCell LunarCellOf(DateSerial d) {
    const std::string dayName = LunarDayNameOfDate(d);
    if (dayName.empty())
        return {};
    if (dayName == kFirstLunarDay)
        return {LunarMonthNameOfDate(d), LunarCell::Kind::MonthName};
    if (std::string term = SolarTermNameOfDate(d); !term.empty())
        return {std::move(term), LunarCell::Kind::Term};
    return {dayName, LunarCell::Kind::Day};
}

CellLook LookOfCell(std::string_view cellText, int day, bool selected, int selectedYear,
                    int selectedMonth, DateSerial today, const CellPalette& palette) {
    CellLook look;
    look.Text = cellText;
    look.TextColor = Readable(palette.Text, palette.Base, kCellInkContrast);
    const auto solid = [&look](TColor ink, TColor fill) {
        look.Background = CellLook::Fill::Solid;
        look.FillColor = fill;
        look.TextColor = Readable(ink, fill, kCellInkContrast);
    };
    // The selected cell keeps the highlight, darkened or lightened where the highlighted text
    // would not read on it, and shows all its texts in the highlighted text's colour.
    if (selected)
        solid(palette.HighlightedText,
              Readable(palette.Highlight, palette.HighlightedText, kCellInkContrast));

    DateSerial d = 0;
    if (day < 1 || selectedYear < kFirstLunarTableYear || selectedYear > kLastLunarTableYear ||
        !TryEncodeDatePart(selectedYear, selectedMonth, day, d))
        return look;

    if (!GregorianFestivalOf(d).empty() || !LunarFestivalOf(d).empty())
        look.Text.insert(0, kFestivalMark);
    if (look.Text.size() == 1)
        look.Text += "  ";

    const LunarCell lunar = LunarCellOf(d);
    look.Text += " " + lunar.Text;
    std::optional<TColor> ink; // the day's own colour, where it has one
    if (lunar.Is == LunarCell::Kind::MonthName)
        ink = clFuchsia;
    else if (lunar.Is == LunarCell::Kind::Term)
        ink = clBlue;

    // A day off on a weekday looks like a Sunday, a make-up working day on a weekend like any
    // working day: the look tells whether the day is worked, the corner mark why.
    const std::optional<HolidayMark> holiday = HolidayOf(d);
    const bool off = holiday && holiday->Kind == HolidayKind::Off;
    const bool worked = holiday && holiday->Kind == HolidayKind::Work;
    const int weekday = WeekdayOf(d);
    const bool weekend = weekday == kSunday || weekday == kSaturday;
    if (d == today) {
        solid(clRed, FillFor(kTodayFill, RgbColor(255, 255, 0), palette));
    } else if (!selected) {
        if (!worked && (weekday == kSunday || (off && !weekend)))
            solid(clRed, FillFor(kSundayFill, clRed, palette));
        else if (!worked && weekday == kSaturday)
            solid(clGreen, FillFor(kSaturdayFill, RgbColor(0, 255, 0), palette));
        else if (ink)
            look.TextColor = Readable(*ink, palette.Base, kCellInkContrast);
    }

    if (holiday) {
        look.Mark = off ? kDayOffMark : kWorkDayMark;
        const TColor background = BackgroundOf(look, palette);
        // On the selected cell the mark takes the highlighted text's colour like the rest.
        look.MarkColor = selected && d != today
                             ? look.TextColor
                             : Readable(off ? kDayOffInk : kWorkDayInk, background, kMarkContrast);
    }
    return look;
}

} // namespace lunisol
