// Lunar dates both ways and the lunar-year operations.
#include "FuzzSupport.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/Festivals.h"
#include "calendar/LunarYears.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol;
    FuzzedDataProvider in(data, size);
    const double d = fuzz::PickDouble(in);
    const LunarCode code = LunarCodeOfDate(d);
    LunarMonthOfDate(d);
    LunarDayOfDate(d);
    const uint16_t lunarYear = LunarYearOfDate(d);
    LunarMonthDayNameOfDate(d);
    GregorianDayOfYear(d);
    LunarFestivalOf(d);
    // Within the tables a lunar date comes back to its day.
    if (code != 0 && d >= MakeDate(1901, 2, 19)) {
        const double back =
            LunarToGregorian(MakeLunarDate(lunarYear, code / 100, std::abs(code) % 100));
        if (back != static_cast<double>(static_cast<int32_t>(d)))
            std::abort();
    }

    const int32_t year = fuzz::PickInt(in), month = fuzz::PickInt(in), day = fuzz::PickInt(in);
    LunarYearDays(year);
    LeapMonthDays(year);
    LeapMonthOf(year);
    LunarMonthDays(year, month);
    const LunarDate lunar = MakeLunarDate(year, month, day);
    IsValidLunarDate(lunar);
    const double g = LunarToGregorian(lunar);
    LunarCodeOfDate(g);
    AddDays(fuzz::PickInt(in), fuzz::PickDouble(in));
    return 0;
}
