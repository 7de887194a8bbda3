#include "events/ChineseRule.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/LunarYears.h"
#include "events/CompactDate.h"

#include <algorithm>
#include <charconv>
#include <ctime>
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

// A whole number in min..max written with digits only, at most `digits` of them.
bool Number(std::string_view s, int32_t min, int32_t max, int32_t& out, std::size_t digits = 3) {
    if (s.empty() || s.size() > digits || s.front() == '+' || s.front() == '-')
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= min && out <= max;
}

std::optional<ChineseRule> Fail(Problem* why, Problem problem) {
    if (why)
        *why = std::move(problem);
    return std::nullopt;
}

// UNTIL's local day: YYYYMMDD, YYYYMMDDTHHMMSS (floating: its date) or with Z (UTC: the
// local day of that moment).
std::optional<CalendarDay> UntilDay(std::string_view s) {
    int32_t year = 0, month = 0, day = 0;
    if (s.size() < 8 || !Number(s.substr(0, 4), 1, 9999, year, 4) ||
        !Number(s.substr(4, 2), 1, 12, month, 2) || !Number(s.substr(6, 2), 1, 31, day, 2))
        return std::nullopt;
    const std::optional<CalendarDay> date = CalendarDay::OfDate(year, month, day);
    if (!date || s.size() == 8)
        return date;
    int32_t hour = 0, minute = 0, second = 0;
    const bool utc = s.size() == 16 && s.back() == 'Z';
    if ((s.size() != 15 && !utc) || s[8] != 'T' || !Number(s.substr(9, 2), 0, 23, hour, 2) ||
        !Number(s.substr(11, 2), 0, 59, minute, 2) || !Number(s.substr(13, 2), 0, 60, second, 2))
        return std::nullopt;
    if (!utc)
        return date;
    const std::time_t moment = (static_cast<std::time_t>(date->Number()) - kUnixEpochDay) * 86400 +
                               hour * 3600 + minute * 60 + second;
    std::tm local{};
    if (!localtime_r(&moment, &local))
        return std::nullopt;
    return CalendarDay::OfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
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

std::optional<CalendarDay> DayOf(const MonthOf& m, int32_t day) {
    if (m.Year < kFirstConvertibleLunarYear || m.Year > kLastConvertibleLunarYear)
        return std::nullopt;
    const DateSerial d = LunarToGregorian({m.Year, m.Month, day, m.Leap});
    if (d == kNoSuchLunarDate)
        return std::nullopt;
    return CalendarDay::Of(d);
}

// Day `day` of an existing month, with the SKIP rule where the month is too short.
std::optional<CalendarDay> DayInMonth(const MonthOf& m, int32_t day, Skip skip) {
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
std::optional<CalendarDay> YearlyDay(int32_t year, LunarMonthRef ref, int32_t day, Skip skip) {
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

// The place of a month among all months of the tables, leap months counted.
int64_t MonthOrdinal(const MonthOf& m) {
    int64_t months = 0;
    for (int32_t year = kFirstConvertibleLunarYear; year < m.Year; ++year)
        months += LeapMonthOf(year) ? 13 : 12;
    const int32_t leap = LeapMonthOf(m.Year);
    return months + (m.Month - 1) + (leap && leap < m.Month ? 1 : 0) + (m.Leap ? 1 : 0);
}

// The first of the rule's years (every INTERVAL-th from the first day's) that can give a date
// on or after `from`: the one before `from`'s year too, as FORWARD carries a date into the next.
int32_t FirstYear(const ChineseRule& rule, int32_t startYear, CalendarDay from) {
    const int32_t wanted = std::max(startYear, LunarYearOfDate(from.Start()) - 1);
    return startYear + (wanted - startYear) / rule.Interval * rule.Interval;
}

} // namespace

std::optional<ChineseRule> ParseChineseRule(std::string_view text, Problem* why) {
    if (text.size() > kMaxRuleText)
        return Fail(why, Say("rule too long"));
    ChineseRule rule;
    bool seen[8] = {};
    enum { kRscale, kFreq, kMonth, kDay, kSkip, kInterval, kCount, kUntil };
    const auto once = [&](int part) { return !std::exchange(seen[part], true); };
    for (std::string_view part : Split(text, ';')) {
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            return Fail(why, Say("rule part without '='"));
        const std::string name = Upper(part.substr(0, equals));
        const std::string value = Upper(part.substr(equals + 1));
        if (name == "RSCALE") {
            if (!once(kRscale) || value != "CHINESE")
                return Fail(why, Say("RSCALE must be CHINESE, once"));
        } else if (name == "FREQ") {
            if (!once(kFreq) || (value != "YEARLY" && value != "MONTHLY"))
                return Fail(why, Say("FREQ must be YEARLY or MONTHLY, once"));
            rule.Monthly = value == "MONTHLY";
        } else if (name == "BYMONTH") {
            if (!once(kMonth))
                return Fail(why, Say("BYMONTH twice"));
            for (std::string_view item : Split(value, ',')) {
                LunarMonthRef ref;
                ref.Leap = item.ends_with('L');
                if (ref.Leap)
                    item.remove_suffix(1);
                if (!Number(item, 1, 12, ref.Month))
                    return Fail(why, Say("BYMONTH must list months 1 to 12 (leap: 1L to 12L)"));
                rule.Months.push_back(ref);
            }
        } else if (name == "BYMONTHDAY") {
            if (!once(kDay))
                return Fail(why, Say("BYMONTHDAY twice"));
            for (std::string_view item : Split(value, ',')) {
                int32_t day = 0;
                if (!Number(item, 1, 30, day))
                    return Fail(why, Say("BYMONTHDAY must list days 1 to 30"));
                rule.Days.push_back(day);
            }
        } else if (name == "SKIP") {
            if (!once(kSkip))
                return Fail(why, Say("SKIP twice"));
            if (value == "OMIT")
                rule.SkipRule = Skip::Omit;
            else if (value == "BACKWARD")
                rule.SkipRule = Skip::Backward;
            else if (value == "FORWARD")
                rule.SkipRule = Skip::Forward;
            else
                return Fail(why, Say("SKIP must be OMIT, BACKWARD or FORWARD"));
        } else if (name == "INTERVAL") {
            if (!once(kInterval) || !Number(value, 1, 999, rule.Interval))
                return Fail(why, Say("INTERVAL must be 1 to 999, once"));
        } else if (name == "COUNT") {
            if (!once(kCount) || !Number(value, 1, 999999999, rule.Count, 9))
                return Fail(why, Say("COUNT must be a positive whole number, once"));
        } else if (name == "UNTIL") {
            if (!once(kUntil) || !(rule.Until = UntilDay(value)))
                return Fail(why, Say("UNTIL must be a DATE or DATE-TIME, once"));
        } else if (name == "WKST") {
            // Weeks play no part in these rules.
        } else {
            return Fail(why, Say("unsupported rule part: %1", {name}));
        }
    }
    if (!seen[kRscale] || !seen[kFreq])
        return Fail(why, Say("RSCALE=CHINESE and FREQ are required"));
    if (seen[kCount] && seen[kUntil])
        return Fail(why, Say("COUNT and UNTIL together"));
    if (rule.Monthly &&
        std::any_of(rule.Months.begin(), rule.Months.end(), [](LunarMonthRef m) { return m.Leap; }))
        return Fail(why, Say("a leap month in BYMONTH of a monthly rule"));
    std::sort(rule.Months.begin(), rule.Months.end());
    rule.Months.erase(std::unique(rule.Months.begin(), rule.Months.end()), rule.Months.end());
    std::sort(rule.Days.begin(), rule.Days.end());
    rule.Days.erase(std::unique(rule.Days.begin(), rule.Days.end()), rule.Days.end());
    return rule;
}

std::string FormatChineseRule(const ChineseRule& rule) {
    std::string text = rule.Monthly ? "RSCALE=CHINESE;FREQ=MONTHLY" : "RSCALE=CHINESE;FREQ=YEARLY";
    if (rule.Interval != 1)
        text += ";INTERVAL=" + IntegerText(rule.Interval);
    if (rule.Count > 0)
        text += ";COUNT=" + IntegerText(rule.Count);
    if (rule.Until) {
        text += ";UNTIL=" + CompactDate(*rule.Until);
    }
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

std::vector<CalendarDay> ExpandChineseRule(const ChineseRule& rule, CalendarDay start,
                                           CalendarDay first, CalendarDay last, std::size_t cap) {
    const std::optional<LunarDate> startLunar = LunarDateOf(start);
    if (!startLunar)
        return {};
    const LunarDate& startDate = *startLunar;
    const MonthOf startMonth{startDate.Year, startDate.Month, startDate.IsLeap};
    std::vector<int32_t> days = rule.Days;
    if (days.empty())
        days.push_back(startDate.Day);
    // A yearly rule without BYMONTH keeps the first day's month unless it names days.
    const bool everyMonth = rule.Monthly || (rule.Months.empty() && !rule.Days.empty());
    std::vector<LunarMonthRef> months = rule.Months;
    if (months.empty() && !everyMonth)
        months.push_back({startDate.Month, startDate.IsLeap});

    first = std::max(first, start);
    last = std::min({last, rule.Until.value_or(last), kLastLunarTableDay});
    std::vector<CalendarDay> out;
    if (first > last)
        return out;
    // COUNT counts from the first day, so the dates are made from there; else from the period
    // before the range's (FORWARD carries a date into the next month, or year), never before
    // the first day's.
    const CalendarDay from = rule.Count > 0 ? start : first;
    const std::size_t limit = rule.Count > 0 ? static_cast<std::size_t>(rule.Count) : cap;
    const auto keep = [&](std::optional<CalendarDay> day) {
        if (day && *day >= from && *day <= last)
            out.push_back(*day);
    };
    // A period never gives a date before its own first day (SKIP carries dates forward only),
    // so the dates before the next period's first day are final: stop once they are enough.
    const auto enough = [&](CalendarDay nextPeriod) {
        if (out.size() < limit)
            return false;
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return static_cast<std::size_t>(std::lower_bound(out.begin(), out.end(), nextPeriod) -
                                        out.begin()) >= limit;
    };
    if (rule.Monthly) {
        // Months are counted through leap months: the n-th month from the first day's.
        const int32_t fromYear = std::max(startMonth.Year, LunarYearOfDate(from.Start()) - 1);
        MonthOf m = fromYear == startMonth.Year ? startMonth : MonthOf{fromYear, 1, false};
        int64_t index = MonthOrdinal(m) - MonthOrdinal(startMonth);
        // On to the month before `from`'s, for what FORWARD carries into it.
        for (;;) {
            const MonthOf next = NextMonth(m);
            const std::optional<CalendarDay> afterNext = DayOf(NextMonth(next), 1);
            if (!afterNext || *afterNext > from)
                break;
            m = next;
            ++index;
        }
        for (; m.Year <= kLastConvertibleLunarYear; m = NextMonth(m), ++index) {
            const std::optional<CalendarDay> monthStart = DayOf(m, 1);
            if (!monthStart || *monthStart > last || enough(*monthStart))
                break;
            if (index % rule.Interval != 0)
                continue;
            // BYMONTH of a monthly rule names regular months only.
            if (!months.empty() && (m.Leap || !std::binary_search(months.begin(), months.end(),
                                                                  LunarMonthRef{m.Month, false})))
                continue;
            for (const int32_t day : days)
                keep(DayInMonth(m, day, rule.SkipRule));
        }
    } else {
        for (int32_t year = FirstYear(rule, startDate.Year, from);
             year <= kLastConvertibleLunarYear; year += rule.Interval) {
            const std::optional<CalendarDay> yearStart = DayOf({year, 1, false}, 1);
            if (!yearStart || *yearStart > last || enough(*yearStart))
                break;
            if (everyMonth) // days and no months: every month of the year
                for (MonthOf m{year, 1, false}; m.Year == year; m = NextMonth(m))
                    for (const int32_t day : days)
                        keep(DayInMonth(m, day, rule.SkipRule));
            else
                for (const LunarMonthRef& ref : months)
                    for (const int32_t day : days)
                        keep(YearlyDay(year, ref, day, rule.SkipRule));
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (rule.Count > 0) {
        // The first day is the first of COUNT dates whether or not the rule gives it.
        const std::size_t count =
            static_cast<std::size_t>(rule.Count) - (out.empty() || out.front() != start ? 1 : 0);
        if (out.size() > count)
            out.resize(count);
        out.erase(out.begin(), std::lower_bound(out.begin(), out.end(), first));
    }
    if (out.size() > cap)
        out.resize(cap);
    return out;
}

std::optional<ChineseRule> RuleOfEvent(const Event& e) {
    if (e.Repetition != Repeat::YearlyLunar && e.Repetition != Repeat::MonthlyLunar)
        return std::nullopt;
    // The lunar date of the day, also where the event's date was given in Gregorian terms.
    LunarDate lunar;
    if (const std::optional<CalendarDay> day = DayOfEventDate(e.Date))
        lunar = LunarDateOf(*day).value_or(LunarDate{});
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

std::optional<CalendarDay> FirstDayOfEvent(const Event& e) {
    if (const std::optional<CalendarDay> day = DayOfEventDate(e.Date))
        return day;
    const auto rule = IsMissingThirtieth(e.Date) ? RuleOfEvent(e) : std::nullopt;
    if (!rule)
        return std::nullopt;
    const std::optional<CalendarDay> from =
        CalendarDay::Of(LunarToGregorian({e.Date.Year, e.Date.Month, 29, e.Date.Leap}));
    if (!from)
        return std::nullopt;
    const std::vector<CalendarDay> days =
        ExpandChineseRule(*rule, *from, *from, CalendarDay{std::numeric_limits<int32_t>::max()}, 1);
    if (days.empty())
        return std::nullopt;
    return days.front();
}

} // namespace lunisol::events
