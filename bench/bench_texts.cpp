// The festival panel's line on an ordinary day, composed on every change of the selected day:
// it looks ahead day by day to the next day off. One iteration composes one day's line.
#include "texts/DayBanner.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lunisol;

// Every day of the years of the holiday data, and of years before it (festivals alone).
void BM_DayBanner(benchmark::State& state) {
    const CalendarDay first = *CalendarDay::OfDate(static_cast<int>(state.range(0)), 1, 1);
    const CalendarDay last = first + 365 * 10;
    CalendarDay day = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DayBanner(day, ComingEvent{"妈妈生日", day + 30}));
        day = day < last ? day + 1 : first;
    }
}

BENCHMARK(BM_DayBanner)->Arg(2015)->Arg(1950)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
