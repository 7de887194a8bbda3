// Other clients' timed meetings: reading 1,000 files of a weekly meeting in Los Angeles with a
// moved and a cancelled occurrence (Google's form), their occurrences with local times for a
// month, and the reminders' plan over them (what the window's timer asks at every wake).
#include "events/EventFolder.h"
#include "events/Reminders.h"

#include "calendar/DateServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace lunisol;
using namespace lunisol::events;
namespace fs = std::filesystem;

constexpr int kFiles = 1000;

std::string FileText(int i) {
    const std::string uid = "UID:meeting-" + std::to_string(i) + "@google.com\r\n";
    const std::string la = "TZID=America/Los_Angeles:";
    const std::string alarm =
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n";
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Google Inc//Google Calendar 70.9054//EN\r\n"
           "BEGIN:VEVENT\r\n" +
           uid +
           "DTSTAMP:20270101T000000Z\r\nSUMMARY:周会\r\n"
           "DTSTART;" +
           la + "20270105T170000\r\nDTEND;" + la +
           "20270105T180000\r\n"
           "RRULE:FREQ=WEEKLY;BYDAY=TU\r\n" +
           alarm +
           "END:VEVENT\r\n"
           "BEGIN:VEVENT\r\n" +
           uid +
           "DTSTAMP:20270101T000000Z\r\nSUMMARY:周会\r\n"
           "RECURRENCE-ID;" +
           la + "20270309T170000\r\nDTSTART;" + la +
           "20270310T183000\r\n"
           "DTEND;" +
           la + "20270310T193000\r\n" + alarm +
           "END:VEVENT\r\n"
           "BEGIN:VEVENT\r\n" +
           uid + "DTSTAMP:20270101T000000Z\r\nRECURRENCE-ID;" + la +
           "20270316T170000\r\nSTATUS:CANCELLED\r\nDTSTART;" + la +
           "20270316T170000\r\nEND:VEVENT\r\n"
           "END:VCALENDAR\r\n";
}

// The folder, made once and removed at the end; read in Asia/Shanghai.
const std::string& Folder() {
    static const struct Made {
        std::string Path;
        Made() {
            ::setenv("TZ", "Asia/Shanghai", 1);
            ::tzset();
            Path =
                (fs::temp_directory_path() / ("lunisol-bench-timed-" + std::to_string(::getpid())))
                    .string();
            fs::create_directories(Path);
            for (int i = 0; i < kFiles; ++i)
                std::ofstream(Path + "/" + std::to_string(i) + ".ics", std::ios::binary)
                    << FileText(i);
        }
        ~Made() { fs::remove_all(Path); }
    } made;
    return made.Path;
}

const FolderContent& Read() {
    static const FolderContent content = ReadEventFolder(Folder());
    return content;
}

void BM_ReadTimedFolder(benchmark::State& state) {
    for (auto _ : state) {
        FolderContent content = ReadEventFolder(Folder());
        benchmark::DoNotOptimize(content.Events.data());
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_TimedMonth(benchmark::State& state) {
    const FolderContent& content = Read();
    const CalendarDay first = *CalendarDay::OfDate(2027, 3, 1),
                      last = *CalendarDay::OfDate(2027, 3, 31);
    for (auto _ : state) {
        std::size_t n = 0;
        for (const EventRecord& e : content.Events)
            n += e.Times(first, last).size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_TimedReminderPlan(benchmark::State& state) {
    const FolderContent& content = Read();
    const DateSerial now = MakeDate(2027, 3, 10) + 0.5;
    for (auto _ : state) {
        const ReminderPlan plan = PlanReminders(content.Events, now, now, {});
        benchmark::DoNotOptimize(plan.Next);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

} // namespace

BENCHMARK(BM_ReadTimedFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimedMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimedReminderPlan)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
