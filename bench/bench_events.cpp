// The events' folder: reading 1,000 and 10,000 event files, and expanding the events read
// for a month and for a year (what the grid and the reminders' list ask for). The files are a
// mix as a family's folder might hold: lunar birthdays and memorial days (about 150 dates in
// their RDATE lists), Gregorian birthdays (one RRULE), and one in ten a monthly 初一/十五
// (about 1,900 dates).
#include "events/EventFolder.h"

#include "calendar/DateServices.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace {

using namespace lunisol;
using namespace lunisol::events;
namespace fs = std::filesystem;

std::string FileText(int i) {
    Event e;
    e.Title = "事件 " + std::to_string(i);
    e.Remind = {true, 1, 9 * 60};
    if (i % 10 == 9) {
        e.Date = {true, 2024, 1, 1, false};
        e.Repetition = Repeat::MonthlyLunar;
        e.MonthDays = {1, 15};
    } else if (i % 2 == 0) {
        e.Date = {true, 1940 + i % 60, 1 + i % 12, 1 + i % 29, false};
        e.Repetition = Repeat::YearlyLunar;
    } else {
        e.Date = {false, 1940 + i % 60, 1 + i % 12, 1 + i % 28, false};
        e.Repetition = Repeat::YearlyGregorian;
    }
    return NewEventFileText(e, "bench-" + std::to_string(i) + "@lunisol", 1797206400);
}

// A folder of `count` files, made once per size and removed at the end.
const std::string& Folder(int count) {
    static std::map<int, std::string> folders;
    static struct Cleanup {
        ~Cleanup() {
            for (const auto& [_, f] : folders)
                fs::remove_all(f);
        }
    } cleanup;
    auto& folder = folders[count];
    if (folder.empty()) {
        folder = (fs::temp_directory_path() /
                  ("lunisol-bench-events-" + std::to_string(::getpid()) + "-" + std::to_string(count)))
                     .string();
        fs::create_directories(folder);
        for (int i = 0; i < count; ++i)
            std::ofstream(folder + "/" + std::to_string(i) + ".ics", std::ios::binary) << FileText(i);
    }
    return folder;
}

const FolderContent& Read(int count) {
    static std::map<int, FolderContent> read;
    auto& content = read[count];
    if (content.Events.empty())
        content = ReadEventFolder(Folder(count));
    return content;
}

void BM_ReadFolder(benchmark::State& state) {
    const std::string& folder = Folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FolderContent content = ReadEventFolder(folder);
        benchmark::DoNotOptimize(content.Events.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Expand(benchmark::State& state, int32_t first, int32_t last) {
    const FolderContent& content = Read(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t days = 0;
        for (const EventRecord& e : content.Events)
            days += e.Occurrences(first, last).size();
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ExpandMonth(benchmark::State& state) {
    Expand(state, static_cast<int32_t>(MakeDate(2027, 9, 1)), static_cast<int32_t>(MakeDate(2027, 9, 30)));
}

void BM_ExpandYear(benchmark::State& state) {
    Expand(state, static_cast<int32_t>(MakeDate(2027, 1, 1)), static_cast<int32_t>(MakeDate(2027, 12, 31)));
}

} // namespace

BENCHMARK(BM_ReadFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandMonth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandYear)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
