#include "app/events/FolderReader.h"

#include <cstdio>

using namespace lunisol::events;

namespace {

// The months the window shows first, expanded before the reading is handed over.
constexpr int32_t kDaysBefore = 31, kDaysAfter = 400;

} // namespace

TFolderReader::TFolderReader(std::string folder, std::string guardFolder,
                             const std::atomic<uint64_t>* asked)
    : FCache(std::move(folder)), FGuard(std::move(guardFolder)), FAsked(asked) {
    FCache.StopWhen(&FStop);
}

void TFolderReader::Read(uint64_t number, const std::string& tryAgain, lunisol::CalendarDay today) {
    if (!tryAgain.empty())
        FGuard.TryAgain(tryAgain);
    if (number < FAsked->load() || FStop)
        return;
    auto reading = std::make_shared<TFolderReading>(FCache.Read(&FGuard));
    if (FCache.Stopped())
        return;
    for (const FileProblem& problem : FProblemLog.NewProblems(reading->Content.Problems))
        std::fprintf(stderr, "lunisol: %s: %s\n", problem.Path.c_str(), problem.Why.c_str());
    reading->Days.Prepare(today - kDaysBefore, today + kDaysAfter);
    emit Done(number, std::move(reading));
}
