#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/HolidayFolders.h"
#include "events/EventFile.h"
#include "events/ReadGuard.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The folder of event files, a vdir as vdirsyncer syncs and khal reads:
// $XDG_DATA_HOME/lunisol/events/ (~/.local/share/lunisol/events/). One .ics file per event;
// Lunisol names the files it creates by their UID, reads any *.ics name, and keeps a file's
// name when it edits it. Nothing here deletes or rewrites a file that Lunisol did not read
// as an event, and no path is ever taken from a file's content.
namespace lunisol::events {

// The folder, or empty when neither XDG_DATA_HOME nor HOME is an absolute path.
std::string EventFolderPath(const DataFolderEnvironment& env);

// What readers take: *.ics names not starting with '.' (the temporary files do).
bool IsEventFileName(std::string_view name);

// A UID made here: random, "<32 hex digits>@lunisol".
std::string NewUid();
// A file name from a UID: letters, digits, '-', '_', '.', '@' kept, anything else '_', at
// most 120 characters, never starting with '.', with ".ics" added.
std::string FileNameForUid(std::string_view uid);

struct FileProblem {
    std::string Path;
    std::string Why;      // the reason alone, in the user's language
    uint64_t Hash = 0;    // of the content, where there was one: a changed file is reported again
    bool Skipped = false; // the program ended while reading it before (TReadGuard)
    friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

struct FolderContent {
    std::vector<EventRecord> Events; // by file name, then file order
    std::vector<FileProblem> Problems;
};

using EventFileReader = EventFileContent (*)(std::string_view content, const std::string& path,
                                             ZoneBudget* zones);

// Every event of the folder. A missing folder is an empty one; a file that cannot be read or
// gives no event is a problem (and left alone), the rest reads. With a guard, a file it skips
// is a problem too, and every other file not yet known good is noted in its journal while it
// is read and its dates are tried. The files' zones share one ZoneBudget. With `days`, only
// the files that may have a day within them are parsed (MayFallWithin); the others are left
// out, their problems unsaid.
struct DayRange {
    CalendarDay First, Last;
};
FolderContent ReadEventFolder(const std::string& folder, TReadGuard* guard = nullptr,
                              EventFileReader reader = ParseEventFile,
                              std::optional<DayRange> days = std::nullopt);

enum class WriteStatus {
    Written,
    ChangedOnDisk, // the file is no longer what was read: the user chooses (retry with force)
    Gone,          // the file was deleted meanwhile
    Invalid,       // the event does not validate (Why holds the English sentence)
    ReadOnly,      // Lunisol cannot write this event back without loss
    Failed,        // the system refused (Why holds the reason)
};

struct WriteResult {
    WriteStatus Status = WriteStatus::Failed;
    std::string Path;  // the file written (or that would have been)
    uint64_t Hash = 0; // of what is now on disk, after Written
    std::string Why;
};

// A new file for a new event, named by a new UID; the folder is made where missing.
WriteResult CreateEventFile(const std::string& folder, const Event& event, std::time_t now);

// A new file with the given content of the event with that UID, named by the UID (by a new
// one where another file has that name), written create-only so that no file is ever
// replaced; the folder is made where missing.
WriteResult WriteNewEventFile(const std::string& folder, const std::string& uid,
                              std::string_view text);

// An edit of an event read from its file: refused with ChangedOnDisk when the file's content
// no longer has the hash that was read, unless the user chose to `force` it (then the edit
// applies to what is on disk now, so the other writer's properties survive too).
WriteResult SaveEventFile(const EventRecord& read, const Event& event, std::time_t now,
                          bool force = false);

// Deletes the event's file, with the same check and choice; a file that holds several events
// is not deleted (ReadOnly).
WriteResult DeleteEventFile(const EventRecord& read, bool force = false);

// Which problems are new since the last call: each problem of a file is told once (standard
// error, a line in the list), again only when the file changes.
class TProblemLog {
public:
    std::vector<FileProblem> NewProblems(const std::vector<FileProblem>& current);

private:
    std::set<std::pair<std::string, uint64_t>> FTold;
};

} // namespace lunisol::events
