// Compiles data/holidays-cn.csv into the built-in holiday table at build time, so that the
// file stays the one copy of the data. A row that the program would refuse in a user's file
// fails the build here.
#include "calendar/DateSerial.h"
#include "calendar/HolidayFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A C++ string literal of UTF-8 text.
std::string Literal(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            out += octal;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    using namespace lunisol;
    if (argc != 3) {
        std::cerr << "usage: lunisol-holiday-table holidays-cn.csv HolidayTable.inc\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    HolidayFileContent file = ParseHolidayFile(argv[1], content);
    for (const std::string& error : file.Errors)
        std::cerr << error << '\n';
    if (!file.Errors.empty() || file.Rows.empty())
        return 1;

    std::sort(file.Rows.begin(), file.Rows.end(),
              [](const HolidayRow& a, const HolidayRow& b) { return a.Day < b.Day; });
    std::vector<std::string> names;
    std::ostringstream rows;
    for (const HolidayRow& row : file.Rows) {
        auto at = std::find(names.begin(), names.end(), row.Name);
        if (at == names.end())
            at = names.insert(names.end(), row.Name);
        const CivilDate date = SplitDate(row.Day);
        char line[96];
        std::snprintf(line, sizeof line, "    {%d, %d, %s}, // %04d-%02d-%02d\n", row.Day,
                      static_cast<int>(at - names.begin()), row.Off ? "true" : "false", date.Year,
                      date.Month, date.Day);
        rows << line;
    }
    if (names.size() > 255) {
        std::cerr << argv[1] << ": more than 255 names\n";
        return 1;
    }

    std::ostringstream out;
    out << "// Generated from data/" << std::filesystem::path(argv[1]).filename().string()
        << " by lunisol-holiday-table: do not edit.\n"
        << "constexpr std::string_view kBuiltInHolidayNames[] = {\n";
    for (const std::string& name : names)
        out << "    " << Literal(name) << ",\n";
    out << "};\nconstexpr BuiltInHoliday kBuiltInHolidays[] = {\n" << rows.str() << "};\n";

    std::ofstream target(argv[2], std::ios::binary | std::ios::trunc);
    target << out.str();
    target.close();
    if (!target) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
