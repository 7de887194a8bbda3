// lunisol-cal's work inside the process: the month print of a whole year, a day's report as
// JSON and the bar's object (bench/cli_runs.py times the whole runs).
#include "cli/DayReport.h"
#include "cli/MonthGrid.h"
#include "cli/Program.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

namespace {

using namespace lunisol;

DateSerial Day(int y, int m, int d) {
    DateSerial out = 0;
    TryEncodeDatePart(y, m, d, out);
    return out;
}

void BM_YearText(benchmark::State& state) {
    const cli::GridOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(cli::YearText(2024, options));
}
BENCHMARK(BM_YearText);

void BM_DayJson(benchmark::State& state) {
    const DateSerial moment = Day(2024, 2, 4) + 0.7;
    for (auto _ : state)
        benchmark::DoNotOptimize(cli::DayJson(cli::ReportOn(moment)).dump(2));
}
BENCHMARK(BM_DayJson);

void BM_Bar(benchmark::State& state) {
    cli::Context context;
    context.Now = Day(2024, 2, 10) + 0.4;
    const std::vector<std::string> words{"bar"};
    for (auto _ : state)
        benchmark::DoNotOptimize(cli::RunProgram(words, context));
}
BENCHMARK(BM_Bar);

} // namespace

BENCHMARK_MAIN();
