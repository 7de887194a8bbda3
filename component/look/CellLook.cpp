#include "component/look/CellLook.h"

#include "calendar/DateCn.h"
#include "calendar/Festivals.h"
#include "calendar/SolarTerms.h"

namespace lunisol {

namespace {

constexpr std::string_view kFirstLunarDay = "初一";
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

} // namespace

CellLook LookOfCell(std::string_view cellText, int day, bool selected, int selectedYear,
                    int selectedMonth, DateSerial today) {
    CellLook look;
    look.Text = cellText;
    look.Background = selected ? CellLook::Fill::Prepared : CellLook::Fill::Transparent;
    DateSerial d = 0;
    if (day < 1 || selectedYear < kFirstLunarTableYear || selectedYear > kLastLunarTableYear ||
        !TryEncodeDatePart(selectedYear, selectedMonth, day, d))
        return look;

    if (!GregorianFestivalOf(d).empty() || !LunarFestivalOf(d).empty())
        look.Text.insert(0, kFestivalMark);
    if (look.Text.size() == 1)
        look.Text += "  ";

    const std::string dayName = LunarDayNameOfDate(d);
    const auto solid = [&look](TColor ink, TColor fill) {
        look.TextColor = ink;
        look.Background = CellLook::Fill::Solid;
        look.FillColor = fill;
    };
    if (dayName == kFirstLunarDay) {
        look.Text += " " + LunarMonthNameOfDate(d);
        look.TextColor = clFuchsia;
    } else if (std::string term = SolarTermNameOfDate(d); !term.empty()) {
        look.Text += " " + term;
        look.TextColor = clBlue;
    } else {
        look.Text += " " + dayName;
    }

    if (!selected) {
        const int weekday = WeekdayOf(d);
        if (weekday == kSunday)
            solid(clRed, kSundayFill);
        else if (weekday == kSaturday)
            solid(clGreen, kSaturdayFill);
    }
    if (d == today)
        solid(clRed, kTodayFill);
    return look;
}

} // namespace lunisol
