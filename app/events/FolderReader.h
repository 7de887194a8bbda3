#pragma once

#include "calendar/CalendarDay.h"
#include "events/DayIndex.h"
#include "events/FolderCache.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// One reading of the events folder, as the book hands it to the window: the events, the files'
// problems and the index of their days, the months around today already expanded. After it
// is handed over only the window's thread uses it.
struct TFolderReading {
    explicit TFolderReading(lunisol::events::FolderContent content)
        : Content(std::move(content)), Days(&Content.Events) {}
    TFolderReading(const TFolderReading&) = delete;
    TFolderReading& operator=(const TFolderReading&) = delete;

    const lunisol::events::FolderContent Content;
    lunisol::events::TDayIndex Days;
};

// Reads the folder on a thread of its own (the object lives there): each reading parses only
// the files changed since the last one (TFolderCache), under the guard, and tells each file's
// problem once on standard error.
class TFolderReader : public QObject {
    Q_OBJECT

public:
    // `asked` is the number of the newest reading asked for: an older one still waiting is
    // left out, since the newer one reads the folder as it is by then anyway.
    TFolderReader(std::string folder, std::string guardFolder, const std::atomic<uint64_t>* asked);

    // Ends the reading under way between two files (from any thread): the program ends.
    void Stop() { FStop = true; }

    // Reads the folder for the reading numbered `number`, first taking the skipped file at
    // `tryAgain` (if any) back; the months around `today` (the window's clock) are expanded.
    void Read(uint64_t number, const std::string& tryAgain, lunisol::CalendarDay today);

signals:
    void Done(uint64_t number, std::shared_ptr<TFolderReading> reading);

private:
    lunisol::events::TFolderCache FCache;
    lunisol::events::TReadGuard FGuard;
    lunisol::events::TProblemLog FProblemLog;
    const std::atomic<uint64_t>* FAsked;
    std::atomic<bool> FStop = false;
};
