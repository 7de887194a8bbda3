// Any bytes as a holiday file, and as the "days" of the JSON form: the reader keeps only good
// rows, says where each problem is, and what it keeps, written back as CSV, reads back the same.
#include "FuzzCheck.h"
#include "calendar/Holidays.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

std::string Quoted(const std::string& field) {
    std::string out = "\"";
    for (const char c : field)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

void CheckFile(const std::string& content) {
    using namespace lunisol;
    const HolidayFileContent file = ParseHolidayFile("f.csv", content);

    for (const std::string& error : file.Errors)
        Check(error.starts_with("f.csv:") && error.ends_with(" skipped"));
    std::set<int32_t> days;
    std::string written = "date,name,off_day,notice\r\n";
    for (const HolidayRow& row : file.Rows) {
        const CivilDate date = SplitDate(row.Day);
        Check(date.Year >= kFirstHolidayYear && date.Year <= kLastHolidayYear);
        Check(!row.Name.empty() && row.Line >= 1 && days.insert(row.Day).second);
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
        written +=
            std::string(iso) + "," + Quoted(row.Name) + "," + (row.Off ? "1" : "0") + ",\r\n";
    }

    const HolidayFileContent again = ParseHolidayFile("f.csv", written);
    Check(again.Errors.empty() && again.Rows.size() == file.Rows.size());
    for (size_t i = 0; i < again.Rows.size(); ++i)
        Check(again.Rows[i].Day == file.Rows[i].Day && again.Rows[i].Off == file.Rows[i].Off &&
              again.Rows[i].Name == file.Rows[i].Name);

    HolidaySet set;
    set.Add(file.Rows);
    for (const HolidayRow& row : file.Rows) {
        const auto mark = set.MarkOf(row.Day);
        Check(mark && mark->Name == DisplayHolidayName(row.Name) &&
              (mark->Kind == HolidayKind::Off) == row.Off);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    CheckFile(content);
    CheckFile("{\"year\": 2028, \"days\": [" + content + "]}");
    return 0;
}
