#include "calendar/Holidays.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace lunisol {

namespace {

struct BuiltInHoliday {
    int32_t Day;  // days since 1899-12-30
    uint8_t Name; // index into kBuiltInHolidayNames
    bool Off;
};

// kBuiltInHolidayNames and kBuiltInHolidays, generated from data/holidays-cn.csv.
#include "HolidayTable.inc"

static_assert(std::is_sorted(std::begin(kBuiltInHolidays), std::end(kBuiltInHolidays),
                             [](const BuiltInHoliday& a, const BuiltInHoliday& b) {
                                 return a.Day < b.Day;
                             }));
static_assert(std::all_of(std::begin(kBuiltInHolidays), std::end(kBuiltInHolidays),
                          [](const BuiltInHoliday& h) {
                              return h.Name < std::size(kBuiltInHolidayNames);
                          }));

// The notices' other words for a holiday; every name not listed here is shown as written.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kHolidayNameChanges{{
    {"“五一”", "劳动节"},
    {"“五一”国际劳动节", "劳动节"},
    {"“十一”", "国庆节"},
    {"抗日战争暨世界反法西斯战争胜利70周年纪念日", "抗战胜利70周年纪念日"},
}};

constexpr int32_t kFirstHolidaySerial = DayNumberOfDate(kFirstHolidayYear, 1, 1);
constexpr int32_t kLastHolidaySerial = DayNumberOfDate(kLastHolidayYear, 12, 31);

HolidaySet& Installed() {
    static HolidaySet set;
    return set;
}

} // namespace

std::string_view DisplayHolidayName(std::string_view noticeName) {
    for (const auto& [notice, shown] : kHolidayNameChanges)
        if (noticeName == notice)
            return shown;
    return noticeName;
}

HolidaySet::HolidaySet() {
    days_.reserve(std::size(kBuiltInHolidays));
    for (const BuiltInHoliday& h : kBuiltInHolidays) {
        days_.push_back(
            {h.Day, NameIndex(DisplayHolidayName(kBuiltInHolidayNames[h.Name])), h.Off ? 1u : 0u});
        lastYear_ = std::max<int32_t>(lastYear_, SplitDate(h.Day).Year);
    }
    Index();
}

uint32_t HolidaySet::NameIndex(std::string_view name) {
    // One copy of each name; a file may hold many different ones.
    const auto [at, added] =
        nameIndex_.try_emplace(std::string(name), static_cast<uint32_t>(names_.size()));
    if (added)
        names_.emplace_back(name);
    return at->second;
}

void HolidaySet::Add(const std::vector<HolidayRow>& rows) {
    std::vector<Day> merged;
    merged.reserve(rows.size() + days_.size());
    for (const HolidayRow& row : rows) {
        if (row.Day < kFirstHolidaySerial || row.Day > kLastHolidaySerial)
            continue; // the reader never gives such a row; the index must not span it
        merged.push_back({row.Day, NameIndex(DisplayHolidayName(row.Name)), row.Off ? 1u : 0u});
        lastYear_ = std::max<int32_t>(lastYear_, SplitDate(row.Day).Year);
    }
    merged.insert(merged.end(), days_.begin(), days_.end());
    // The new rows come first, so for a day named twice the stable sort keeps them first.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Day& a, const Day& b) { return a.Serial < b.Serial; });
    merged.erase(std::unique(merged.begin(), merged.end(),
                             [](const Day& a, const Day& b) { return a.Serial == b.Serial; }),
                 merged.end());
    days_ = std::move(merged);
    Index();
}

std::optional<HolidayMark> HolidaySet::MarkOf(DateSerial d) const {
    int32_t day = 0;
    if (!DayNumberOf(d, day) || slots_.empty())
        return std::nullopt;
    const int64_t slot = int64_t{day} - days_.front().Serial;
    if (slot < 0 || slot >= static_cast<int64_t>(slots_.size()) || slots_[slot] < 0)
        return std::nullopt;
    const Day& at = days_[slots_[slot]];
    return HolidayMark{at.Off ? HolidayKind::Off : HolidayKind::Work, names_[at.Name]};
}

void HolidaySet::Index() {
    slots_.clear();
    if (days_.empty())
        return;
    slots_.assign(days_.back().Serial - days_.front().Serial + 1, -1);
    for (size_t i = 0; i < days_.size(); ++i)
        slots_[days_[i].Serial - days_.front().Serial] = static_cast<int32_t>(i);
}

const HolidaySet& InstalledHolidays() { return Installed(); }

void InstallHolidaySet(HolidaySet set) { Installed() = std::move(set); }

std::optional<HolidayMark> HolidayOf(DateSerial d) { return InstalledHolidays().MarkOf(d); }

int32_t LastHolidayDataYear() { return InstalledHolidays().LastYear(); }

} // namespace lunisol
