// The events' folder: reading 1,000 and 10,000 event files (EventFiles.h), reading them again
// after one changed, and expanding the events read for a month and for a year (what the grid
// and the reminders' list ask for).
#include "EventFiles.h"
#include "events/EventFolder.h"
#include "events/FolderCache.h"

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
        folder =
            (fs::temp_directory_path() /
             ("lunisol-bench-events-" + std::to_string(::getpid()) + "-" + std::to_string(count)))
                .string();
        fs::create_directories(folder);
        bench::FillEventFolder(folder, count);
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

// The reading after a sync replaced one file: the rest is known by its key.
void BM_ReadAfterOneChange(benchmark::State& state) {
    const std::string& folder = Folder(static_cast<int>(state.range(0)));
    TFolderCache cache(folder);
    cache.Read();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = folder + "/0.ics";
        std::ofstream(path + ".new", std::ios::binary) << bench::EventFileText(10 * ++round);
        fs::rename(path + ".new", path);
        state.ResumeTiming();
        FolderContent content = cache.Read();
        benchmark::DoNotOptimize(content.Events.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Expand(benchmark::State& state, CalendarDay first, CalendarDay last) {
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
    Expand(state, *CalendarDay::OfDate(2027, 9, 1), *CalendarDay::OfDate(2027, 9, 30));
}

void BM_ExpandYear(benchmark::State& state) {
    Expand(state, *CalendarDay::OfDate(2027, 1, 1), *CalendarDay::OfDate(2027, 12, 31));
}

} // namespace

BENCHMARK(BM_ReadFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAfterOneChange)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandMonth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandYear)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
