// Solar terms, pillars and stem-branch labels.
#include "FuzzSupport.h"

#include "calendar/Festivals.h"
#include "calendar/Sexagenary.h"
#include "calendar/SolarTerms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol;
    FuzzedDataProvider in(data, size);
    const double d = fuzz::PickDouble(in);
    SolarTermNameOfDate(d);
    lunisol::PillarIndices p;
    ComputePillars(p, d);
    CyclicLabel(p.Year);
    CyclicLabel(fuzz::PickInt(in));
    GregorianFestivalOf(d);
    SolarTermInstant(fuzz::PickInt(in), fuzz::PickInt(in));
    WholeDaysApart(fuzz::PickDouble(in), d);
    DayStartOf(d);
    ShiftByMilliseconds(d, in.ConsumeIntegral<int64_t>());
    GregorianYearOf(d);
    GregorianMonthOf(d);
    return 0;
}
