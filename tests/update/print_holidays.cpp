// Prints the holiday marks of a year as the program reads them from this process's data
// folders: "YYYY-MM-DD 休|班 name", one day a line. The update's test compares them.
#include "calendar/DateServices.h"
#include "calendar/HolidayFolders.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: print_holidays YEAR\n";
        return 2;
    }
    using namespace lunisol;
    const int year = std::atoi(argv[1]);
    const HolidaySet set = LoadHolidaySet(DataFolderEnvironment::FromProcess(),
                                          [](const std::string& e) { std::cerr << e << '\n'; });
    for (DateSerial d = MakeDate(year, 1, 1); d <= MakeDate(year, 12, 31); d += 1) {
        if (const auto mark = set.MarkOf(d)) {
            const CivilDate c = SplitDate(d);
            std::printf("%04d-%02d-%02d %s %.*s\n", c.Year, c.Month, c.Day,
                        mark->Kind == HolidayKind::Off ? "休" : "班",
                        static_cast<int>(mark->Name.size()), mark->Name.data());
        }
    }
    return 0;
}
