// Dates and the date services: arbitrary values, parts and patterns.
#include "FuzzSupport.h"

#include "calendar/DateServices.h"
#include "calendar/Regional.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol;
    FuzzedDataProvider in(data, size);
    const double d = fuzz::PickDouble(in);
    SplitDate(d);
    SplitTime(d);
    WeekdayOf(d);
    MonthDayText(d);
    DateTimeText(d);
    ShortWeekdayNames(fuzz::PickInt(in));
    try {
        MakeDate(fuzz::PickInt(in), fuzz::PickInt(in), fuzz::PickInt(in));
    } catch (const EConvertError&) {}
    double time = 0;
    TryEncodeTimePart(fuzz::PickInt(in), fuzz::PickInt(in), fuzz::PickInt(in), fuzz::PickInt(in),
                      time);
    const CivilDate date{in.ConsumeIntegral<uint16_t>(), in.ConsumeIntegral<uint16_t>(),
                         in.ConsumeIntegral<uint16_t>()};
    const TimeOfDay clock{in.ConsumeIntegral<uint16_t>(), in.ConsumeIntegral<uint16_t>(),
                          in.ConsumeIntegral<uint16_t>(), in.ConsumeIntegral<uint16_t>()};
    const std::string pattern = in.ConsumeRandomLengthString(64);
    FormatDateTime(pattern, date, clock, Regional());
    WithoutTimeZone(pattern);
    SetClock([d] { return d; });
    Today();
    DateTimeText(CurrentDateTime());
    return 0;
}
