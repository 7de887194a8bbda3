#pragma once

#include "cli/Arguments.h"
#include "events/EventFolder.h"
#include "events/Occurrences.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's events as the commands see them: the folder read once, its occurrences by day.
namespace lunisol::cli {

// What a command says besides its output: the folder's bad files, one line each, and the
// status they give (2 when a file could not be read at all; a file that is no event is told
// and skipped, as the window does).
struct Diagnostics {
    std::string Lines;
    int Status = 0;
};

// Reads the folder. One that cannot be read is a FileError, and so is a `--dir` that does not
// exist; the default folder, not made until the first event is, reads as empty. With `days`,
// the files that cannot have a day within them are not parsed (nor their problems told).
events::FolderContent ReadEvents(const std::string& folder, bool named, Diagnostics& diagnostics,
                                 std::optional<events::DayRange> days = std::nullopt);

// The folder of --dir, else the context's.
std::string EventFolderOf(const ParsedArguments& arguments, const std::string& fallback);

using events::Occurrence;
using events::OccurrencesIn;

// A title on one line: tabs, line breaks and other control characters as spaces.
std::string OneLineTitle(std::string_view title);

// «YYYY-MM-DD<TAB>UID<TAB>title».
std::string OccurrenceLine(const Occurrence& occurrence);

// The occurrence with the full fields of its event; the manual page lists them.
nlohmann::ordered_json OccurrenceJson(const Occurrence& occurrence);

} // namespace lunisol::cli
