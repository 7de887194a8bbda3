#include "events/ChineseRule.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/LunarYears.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace lunisol::events {

namespace {

constexpr std::size_t kMaxRuleText = 1000;

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = s.find(separator, start);
        parts.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// A whole number in min..max written with digits only.
bool Number(std::string_view s, int32_t min, int32_t max, int32_t& out) {
    if (s.empty() || s.size() > 3 || s.front() == '+' || s.front() == '-')
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= min && out <= max;
}

std::optional<ChineseRule> Fail(std::string* why, std::string reason) {
    if (why)
        *why = std::move(reason);
    return std::nullopt;
}

// A lunar month of a year: its number, leap flag and length; months past 12 run into the next
// year.
struct MonthOf {
    int32_t Year = 0;
    int32_t Month = 0;
    bool Leap = false;
};

int32_t DaysIn(const MonthOf& m) {
    return m.Leap ? LeapMonthDays(m.Year) : LunarMonthDays(m.Year, m.Month);
}

// The month that follows in the calendar: the leap month after its regular month.
MonthOf NextMonth(const MonthOf& m) {
    if (!m.Leap && LeapMonthOf(m.Year) == m.Month)
        return {m.Year, m.Month, true};
    if (m.Month == 12)
        return {m.Year + 1, 1, false};
    return {m.Year, m.Month + 1, false};
}

std::optional<int32_t> DayOf(const MonthOf& m, int32_t day) {
    if (m.Year < kFirstConvertibleLunarYear || m.Year > kLastConvertibleLunarYear)
        return std::nullopt;
    const DateSerial d = LunarToGregorian({m.Year, m.Month, day, m.Leap});
    if (d == kNoSuchLunarDate)
        return std::nullopt;
    return static_cast<int32_t>(d);
}

// Day `day` of an existing month, with the SKIP rule where the month is too short.
std::optional<int32_t> DayInMonth(const MonthOf& m, int32_t day, Skip skip) {
    const int32_t length = DaysIn(m);
    if (day <= length)
        return DayOf(m, day);
    switch (skip) {
    case Skip::Backward: return DayOf(m, length);
    case Skip::Forward: return DayOf(NextMonth(m), 1);
    case Skip::Omit: break;
    }
    return std::nullopt;
}

// Month `ref` of lunar year `year`, day `day`: a leap month that the year lacks falls back to
// the regular month or forward to the next one (RFC 7529 moves the month first, then the day).
std::optional<int32_t> YearlyDay(int32_t year, LunarMonthRef ref, int32_t day, Skip skip) {
    MonthOf m{year, ref.Month, ref.Leap};
    if (ref.Leap && LeapMonthOf(year) != ref.Month) {
        if (skip == Skip::Omit)
            return std::nullopt;
        m.Leap = false;
        if (skip == Skip::Forward)
            m = ref.Month == 12 ? MonthOf{year + 1, 1, false} : MonthOf{year, ref.Month + 1, false};
    }
    return DayInMonth(m, day, skip);
}

} // namespace

std::optional<ChineseRule> ParseChineseRule(std::string_view text, std::string* why) {
    if (text.size() > kMaxRuleText)
        return Fail(why, "rule too long");
    ChineseRule rule;
    bool seen[5] = {};
    enum { kRscale, kFreq, kMonth, kDay, kSkip };
    const auto once = [&](int part) { return !std::exchange(seen[part], true); };
    for (std::string_view part : Split(text, ';')) {
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            return Fail(why, "rule part without '='");
        const std::string name = Upper(part.substr(0, equals));
        const std::string value = Upper(part.substr(equals + 1));
        if (name == "RSCALE") {
            if (!once(kRscale) || value != "CHINESE")
                return Fail(why, "RSCALE must be CHINESE, once");
        } else if (name == "FREQ") {
            if (!once(kFreq) || (value != "YEARLY" && value != "MONTHLY"))
                return Fail(why, "FREQ must be YEARLY or MONTHLY, once");
            rule.Monthly = value == "MONTHLY";
        } else if (name == "BYMONTH") {
            if (!once(kMonth))
                return Fail(why, "BYMONTH twice");
            for (std::string_view item : Split(value, ',')) {
                LunarMonthRef ref;
                ref.Leap = item.ends_with('L');
                if (ref.Leap)
                    item.remove_suffix(1);
                if (!Number(item, 1, 12, ref.Month))
                    return Fail(why, "BYMONTH must list months 1 to 12 (leap: 1L to 12L)");
                rule.Months.push_back(ref);
            }
        } else if (name == "BYMONTHDAY") {
            if (!once(kDay))
                return Fail(why, "BYMONTHDAY twice");
            for (std::string_view item : Split(value, ',')) {
                int32_t day = 0;
                if (!Number(item, 1, 30, day))
                    return Fail(why, "BYMONTHDAY must list days 1 to 30");
                rule.Days.push_back(day);
            }
        } else if (name == "SKIP") {
            if (!once(kSkip))
                return Fail(why, "SKIP twice");
            if (value == "OMIT")
                rule.SkipRule = Skip::Omit;
            else if (value == "BACKWARD")
                rule.SkipRule = Skip::Backward;
            else if (value == "FORWARD")
                rule.SkipRule = Skip::Forward;
            else
                return Fail(why, "SKIP must be OMIT, BACKWARD or FORWARD");
        } else if (name == "INTERVAL") {
            if (value != "1")
                return Fail(why, "only INTERVAL=1 is supported");
        } else if (name == "WKST") {
            // Weeks play no part in these rules.
        } else {
            return Fail(why, "unsupported rule part " + name);
        }
    }
    if (!seen[kRscale] || !seen[kFreq])
        return Fail(why, "RSCALE=CHINESE and FREQ are required");
    if (rule.Monthly && !rule.Months.empty())
        return Fail(why, "BYMONTH on a monthly rule is not supported");
    std::sort(rule.Months.begin(), rule.Months.end());
    rule.Months.erase(std::unique(rule.Months.begin(), rule.Months.end()), rule.Months.end());
    std::sort(rule.Days.begin(), rule.Days.end());
    rule.Days.erase(std::unique(rule.Days.begin(), rule.Days.end()), rule.Days.end());
    return rule;
}

std::string FormatChineseRule(const ChineseRule& rule) {
    std::string text = rule.Monthly ? "RSCALE=CHINESE;FREQ=MONTHLY" : "RSCALE=CHINESE;FREQ=YEARLY";
    std::vector<LunarMonthRef> months = rule.Months;
    std::sort(months.begin(), months.end());
    if (!months.empty()) {
        text += ";BYMONTH=";
        for (std::size_t i = 0; i < months.size(); ++i)
            text += (i ? "," : "") + IntegerText(months[i].Month) + (months[i].Leap ? "L" : "");
    }
    std::vector<int32_t> days = rule.Days;
    std::sort(days.begin(), days.end());
    if (!days.empty()) {
        text += ";BYMONTHDAY=";
        for (std::size_t i = 0; i < days.size(); ++i)
            text += (i ? "," : "") + IntegerText(days[i]);
    }
    constexpr std::string_view skips[] = {"BACKWARD", "FORWARD", "OMIT"};
    return text + ";SKIP=" + std::string(skips[static_cast<int>(rule.SkipRule)]);
}

std::vector<int32_t> ExpandChineseRule(const ChineseRule& rule, int32_t start, int32_t first,
                                       int32_t last, std::size_t cap) {
    const LunarCode code = LunarCodeOfDate(start);
    if (code == 0)
        return {};
    const LunarDate startDate = DecodeLunarCode(code, LunarYearOfDate(start));
    std::vector<LunarMonthRef> months = rule.Months;
    if (months.empty())
        months.push_back({startDate.Month, startDate.IsLeap});
    std::vector<int32_t> days = rule.Days;
    if (days.empty())
        days.push_back(startDate.Day);

    first = std::max(first, start);
    last = std::min(last, static_cast<int32_t>(MakeDate(kLastLunarTableYear, 12, 31)));
    std::vector<int32_t> out;
    if (first > last)
        return out;
    // FORWARD can carry a date of one lunar year into the next: begin a year early.
    const int32_t firstYear = std::max<int32_t>(kFirstConvertibleLunarYear, LunarYearOfDate(first) - 1);
    const int32_t lastYear = std::min<int32_t>(kLastConvertibleLunarYear, LunarYearOfDate(last));
    const auto keep = [&](std::optional<int32_t> day) {
        if (day && *day >= first && *day <= last)
            out.push_back(*day);
    };
    for (int32_t year = firstYear; year <= lastYear && out.size() < cap; ++year) {
        if (rule.Monthly) {
            for (MonthOf m{year, 1, false}; m.Year == year; m = NextMonth(m))
                for (const int32_t day : days)
                    keep(DayInMonth(m, day, rule.SkipRule));
        } else {
            for (const LunarMonthRef& ref : months)
                for (const int32_t day : days)
                    keep(YearlyDay(year, ref, day, rule.SkipRule));
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (out.size() > cap)
        out.resize(cap);
    return out;
}

std::optional<ChineseRule> RuleOfEvent(const Event& e) {
    if (e.Repetition != Repeat::YearlyLunar && e.Repetition != Repeat::MonthlyLunar)
        return std::nullopt;
    // The lunar date of the day, also where the event's date was given in Gregorian terms.
    LunarDate lunar;
    if (const std::optional<int32_t> day = DayOfEventDate(e.Date))
        lunar = DecodeLunarCode(LunarCodeOfDate(*day), LunarYearOfDate(*day));
    else if (IsMissingThirtieth(e.Date))
        lunar = {e.Date.Year, e.Date.Month, 30, e.Date.Leap};
    if (lunar.Month == 0)
        return std::nullopt;
    ChineseRule rule;
    rule.SkipRule = e.SkipRule;
    if (e.Repetition == Repeat::MonthlyLunar) {
        rule.Monthly = true;
        rule.Days = e.MonthDays.empty() ? std::vector<int32_t>{lunar.Day} : e.MonthDays;
        std::sort(rule.Days.begin(), rule.Days.end());
        rule.Days.erase(std::unique(rule.Days.begin(), rule.Days.end()), rule.Days.end());
        return rule;
    }
    rule.Days = {lunar.Day};
    rule.Months = {{lunar.Month, lunar.IsLeap}};
    if (e.LeapAndRegular && lunar.IsLeap) {
        rule.Months = {{lunar.Month, false}, {lunar.Month, true}};
        rule.SkipRule = Skip::Omit;
    }
    return rule;
}

std::optional<int32_t> FirstDayOfEvent(const Event& e) {
    if (const std::optional<int32_t> day = DayOfEventDate(e.Date))
        return day;
    const auto rule = IsMissingThirtieth(e.Date) ? RuleOfEvent(e) : std::nullopt;
    if (!rule)
        return std::nullopt;
    const auto from = static_cast<int32_t>(LunarToGregorian({e.Date.Year, e.Date.Month, 29, e.Date.Leap}));
    const std::vector<int32_t> days =
        ExpandChineseRule(*rule, from, from, std::numeric_limits<int32_t>::max(), 1);
    if (days.empty())
        return std::nullopt;
    return days.front();
}

} // namespace lunisol::events
