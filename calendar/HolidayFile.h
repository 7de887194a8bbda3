#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The holiday file: CSV (RFC 4180, UTF-8) with the columns date,name,off_day,notice, one row
// per day that a notice names. The built-in data and the files that users add share it. The
// community's yearly JSON files (holiday-cn: {"year", "papers", "days": [{"name", "date",
// "isOffDay"}]}) are read too, with the same checks.
namespace lunisol {

inline constexpr int32_t kFirstHolidayYear = 1901;
inline constexpr int32_t kLastHolidayYear = 2100;
inline constexpr std::size_t kMaxHolidayFileBytes = 1024 * 1024;

struct HolidayRow {
    int32_t Day = 0;    // days since 1899-12-30
    bool Off = false;   // true: a day off; false: a working day that replaces one
    std::string Name;   // as the file writes it
    int32_t Line = 0;   // where the row starts, from 1; in a JSON file, its place in "days"
    std::string Notice; // where the row comes from (CSV only; not shown)
};

struct HolidayFileContent {
    std::vector<HolidayRow> Rows;    // in file order
    std::vector<std::string> Errors; // "<file>:<line>: <what>" or "<file>: <what>"
};

// The rows of a file's content. A file larger than kMaxHolidayFileBytes or not UTF-8 text
// gives one error and no rows. Otherwise each bad row (bad date, a date outside
// kFirstHolidayYear..kLastHolidayYear, not four fields, off_day not 0 or 1, an empty name,
// broken quoting, a date named earlier in the file) gives one error and is left out; the
// others stay. A first line whose first field is "date" is the header. Blank lines are
// skipped; a UTF-8 byte order mark is allowed. Content that begins with '{' is the JSON form:
// a file that is not a JSON object with a "days" list gives one error and no rows; each entry
// without a good "date", a non-empty "name" and a boolean "isOffDay", or with a date named
// before, gives one error ("<file>: days[<index>]: <what>") and is left out.
HolidayFileContent ParseHolidayFile(std::string_view fileName, std::string_view content);

// Whether a text is well-formed UTF-8 without NUL characters.
bool IsUtf8Text(std::string_view text);

} // namespace lunisol
