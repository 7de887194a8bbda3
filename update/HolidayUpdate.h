#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The explicit update of the holiday data: the community's yearly files for the years after the
// built-in ones, fetched only when the user asks, read with the same reader as every holiday
// file, and kept in a file of their own in the user's data folder.
namespace lunisol {

// Where the yearly files are published, tried in this order (the first is reached from
// mainland China more often).
inline constexpr const char* kHolidayBases[] = {
    "https://cdn.jsdelivr.net/gh/NateScarlet/holiday-cn@master/",
    "https://raw.githubusercontent.com/NateScarlet/holiday-cn/master/",
};
// Replaces both, for a mirror of one's own or a test's local server.
inline constexpr const char* kHolidayUrlVariable = "LUNISOL_HOLIDAY_URL";

struct HolidayUpdateRequest {
    std::vector<std::string> Bases; // each ending in '/'; <base><year>.json is asked for
    int32_t FirstYear = 0;          // the years to ask for
    int32_t LastYear = 0;
    std::string Folder; // the user's data folder; made when missing
    std::chrono::seconds Connect{10};
    std::chrono::seconds Total{60};
};

struct HolidayUpdateResult {
    enum class TStatus { Updated, Unchanged, Failed };
    TStatus Status = TStatus::Failed;
    std::string Message; // one sentence for the user
};

// The bases to try: the built-in ones, or the variable's value when it is set. An empty list
// and why when the value is not an https address (or plain http to this machine).
std::vector<std::string> HolidayBases(const char* variable, std::string& error);

// The request of this process: its environment, and the years from the one after the
// built-in data to the year after the present one.
HolidayUpdateRequest HolidayUpdateOfThisProcess(std::string& error);

// Fetches the years, and writes what they hold to the downloaded holiday file, atomically.
// A year not published yet (404) is no failure. Any failure (no network, a timeout, a TLS
// error, an answer that does not read as a holiday file or is larger than 1 MB, a downloaded
// file that does not read) leaves the folder exactly as it was.
HolidayUpdateResult UpdateHolidays(const HolidayUpdateRequest& request);

} // namespace lunisol
