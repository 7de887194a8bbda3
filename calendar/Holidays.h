#pragma once

#include "calendar/DateSerial.h"
#include "calendar/HolidayFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Mainland China's public holidays and make-up working days, as the State Council's notices
// set them: the rows compiled in from data/holidays-cn.csv, and those of files that users add.
namespace lunisol {

enum class HolidayKind : uint8_t {
    Off,  // 放假: a day off
    Work, // 调休上班: a working day that replaces one, often a Saturday or Sunday
};

struct HolidayMark {
    HolidayKind Kind = HolidayKind::Off;
    std::string_view Name; // as shown; lives as long as the set it comes from
    friend bool operator==(const HolidayMark&, const HolidayMark&) = default;
};

// The name to show for a holiday as a notice words it: the notices vary their words over the
// years for the same holiday.
std::string_view DisplayHolidayName(std::string_view noticeName);

// The days that notices name. A lookup is one index into a dense table that spans the days
// from the first row to the last: a few kilobytes per year covered.
class HolidaySet {
public:
    // The built-in rows.
    HolidaySet();

    // Adds the rows of one file; a row replaces what the set holds for its day. Rows outside
    // kFirstHolidayYear..kLastHolidayYear are left out.
    void Add(const std::vector<HolidayRow>& rows);

    // The mark of the day of d, if a notice names it.
    std::optional<HolidayMark> MarkOf(DateSerial d) const;

    // The last year that has a row (0 for an empty set): the notices of the years up to it
    // are in the data, those after it are not.
    int32_t LastYear() const { return lastYear_; }

    size_t Size() const { return days_.size(); }

private:
    struct Day {
        int32_t Serial;
        uint32_t Name : 31; // index into names_
        uint32_t Off : 1;
    };
    uint32_t NameIndex(std::string_view name);
    void Index();

    std::vector<Day> days_;      // sorted by Serial, one per serial
    std::vector<int32_t> slots_; // for each day from days_.front(): its index in days_, or -1
    std::vector<std::string> names_;
    std::unordered_map<std::string, uint32_t> nameIndex_; // name -> index into names_
    int32_t lastYear_ = 0;
};

// The set that the lookups below use: the built-in rows until InstallHolidaySet replaces it.
// Install at start-up, before anything looks up; lookups do not lock.
const HolidaySet& InstalledHolidays();
void InstallHolidaySet(HolidaySet set);

// Shortcuts to the installed set.
std::optional<HolidayMark> HolidayOf(DateSerial d);
int32_t LastHolidayDataYear();

} // namespace lunisol
