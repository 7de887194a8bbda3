// Per-date cost of the calendar computations. One iteration handles one date, so the time
// per iteration is the time per date.
#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/Holidays.h"
#include "calendar/LunarYears.h"
#include "calendar/Sexagenary.h"
#include "calendar/SolarTerms.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace lunisol;

const std::vector<DateSerial>& DaysOfTable() {
    static const std::vector<DateSerial> days = [] {
        std::vector<DateSerial> v;
        for (DateSerial d = MakeDate(1901, 1, 1); d <= MakeDate(2050, 12, 31); ++d)
            v.push_back(d);
        return v;
    }();
    return days;
}

const std::vector<LunarDate>& LunarDates() {
    static const std::vector<LunarDate> dates = [] {
        std::vector<LunarDate> v;
        for (int y = 1901; y <= 2099; ++y)
            for (int m = 1; m <= 12; ++m) {
                for (int d = 1; d <= LunarMonthDays(y, m); ++d)
                    v.push_back({y, m, d, false});
                if (LeapMonthOf(y) == m)
                    for (int d = 1; d <= LeapMonthDays(y); ++d)
                        v.push_back({y, m, d, true});
            }
        return v;
    }();
    return dates;
}

template <typename Item, typename F>
void OverAll(benchmark::State& state, const std::vector<Item>& items, F f) {
    std::size_t i = 0;
    for (auto _ : state) {
        f(items[i]);
        if (++i == items.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["dates"] = static_cast<double>(items.size());
}

void BM_LunarCodeOfDate(benchmark::State& state) {
    OverAll(state, DaysOfTable(),
            [](DateSerial d) { benchmark::DoNotOptimize(LunarCodeOfDate(d)); });
}

void BM_LunarToGregorian(benchmark::State& state) {
    OverAll(state, LunarDates(),
            [](const LunarDate& d) { benchmark::DoNotOptimize(LunarToGregorian(d)); });
}

void BM_SolarTermNameOfDate(benchmark::State& state) {
    OverAll(state, DaysOfTable(),
            [](DateSerial d) { benchmark::DoNotOptimize(SolarTermNameOfDate(d)); });
}

// Beside the term lookup: the mark of a day, over the table's days and over the years that
// the holiday notices cover (one day in 11 marked).
void BM_HolidayOf(benchmark::State& state) {
    OverAll(state, DaysOfTable(), [](DateSerial d) { benchmark::DoNotOptimize(HolidayOf(d)); });
}

void BM_HolidayOfNoticeYears(benchmark::State& state) {
    static const std::vector<DateSerial> days = [] {
        std::vector<DateSerial> v;
        for (DateSerial d = MakeDate(2007, 1, 1); d <= MakeDate(2026, 12, 31); ++d)
            v.push_back(d);
        return v;
    }();
    OverAll(state, days, [](DateSerial d) { benchmark::DoNotOptimize(HolidayOf(d)); });
}

void BM_ComputePillars(benchmark::State& state) {
    PillarIndices p;
    OverAll(state, DaysOfTable(), [&p](DateSerial d) {
        ComputePillars(p, d);
        benchmark::DoNotOptimize(p);
    });
}

BENCHMARK(BM_LunarCodeOfDate);
BENCHMARK(BM_LunarToGregorian);
BENCHMARK(BM_SolarTermNameOfDate);
BENCHMARK(BM_HolidayOf);
BENCHMARK(BM_HolidayOfNoticeYears);
BENCHMARK(BM_ComputePillars);

} // namespace
