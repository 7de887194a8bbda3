#include "cli/Arguments.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/Translate.h"

#include <algorithm>
#include <charconv>

namespace lunisol::cli {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The digits of text[first, first + count) as a number, or -1 when they are not all digits.
int Digits(std::string_view text, size_t first, size_t count) {
    int value = 0;
    for (size_t i = first; i < first + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

const OptionSpec* FindOption(std::string_view word, std::span<const OptionSpec> options) {
    const auto it = std::find_if(options.begin(), options.end(), [word](const OptionSpec& o) {
        return word == o.Long || (!o.Short.empty() && word == o.Short);
    });
    return it == options.end() ? nullptr : &*it;
}

std::string Two(int n) { return n < 10 ? "0" + IntegerText(n) : IntegerText(n); }

} // namespace

std::optional<std::string> ParsedArguments::Value(std::string_view name) const {
    const auto it = Options.find(name);
    if (it == Options.end())
        return std::nullopt;
    return it->second;
}

ParsedArguments ParseArguments(std::span<const std::string> words,
                               std::span<const OptionSpec> options) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            parsed.Positionals.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
        const std::string_view name = std::string_view(word).substr(0, equals);
        const OptionSpec* option = FindOption(name, options);
        if (option == nullptr)
            throw UsageError(Fill(Tr("unknown option %1"), {Quoted(name)}));
        const std::string key(option->Long.empty() ? option->Short : option->Long);
        if (parsed.Options.contains(key))
            throw UsageError(Fill(Tr("option %1 is given twice"), {Quoted(name)}));
        std::string value;
        if (option->TakesValue) {
            if (equals != std::string::npos)
                value = word.substr(equals + 1);
            else if (i + 1 < words.size())
                value = words[++i];
            else
                throw UsageError(Fill(Tr("option %1 needs a value"), {Quoted(name)}));
        } else if (equals != std::string::npos) {
            throw UsageError(Fill(Tr("option %1 takes no value"), {Quoted(name)}));
        }
        parsed.Options.emplace(key, std::move(value));
    }
    return parsed;
}

DateSerial ParseDate(std::string_view text, std::string_view what) {
    const auto bad = [&](const char* pattern) {
        return UsageError(Fill(pattern, {what, Quoted(text)}));
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        throw bad(Tr("%1 %2 is not a date written YYYY-MM-DD"));
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        throw bad(Tr("%1 %2 is not a date written YYYY-MM-DD"));
    DateSerial d = 0;
    if (year < 1 || !TryEncodeDatePart(year, month, day, d))
        throw bad(Tr("%1 %2 names no day of the calendar"));
    return d;
}

DateSerial ParseMinute(std::string_view text, std::string_view what) {
    const size_t t = text.find('T');
    const DateSerial day = ParseDate(text.substr(0, t), what);
    if (t == std::string_view::npos)
        return day;
    const std::string_view time = text.substr(t + 1);
    const int hour = time.size() == 5 && time[2] == ':' ? Digits(time, 0, 2) : -1;
    const int minute = time.size() == 5 && time[2] == ':' ? Digits(time, 3, 2) : -1;
    double fraction = 0;
    if (hour < 0 || minute < 0 || !TryEncodeTimePart(hour, minute, 0, 0, fraction))
        throw UsageError(Fill(Tr("%1 %2 is not a minute written YYYY-MM-DDTHH:MM (00:00 to 23:59)"),
                              {what, Quoted(text)}));
    return ShiftByMilliseconds(day, (int64_t{hour} * 60 + minute) * 60000);
}

int ParseNumber(std::string_view text, int first, int last, std::string_view what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < first ||
        value > last)
        throw UsageError(Fill(Tr("%1 %2 is not a number from %3 to %4"),
                              {what, Quoted(text), IntegerText(first), IntegerText(last)}));
    return value;
}

std::string DateText(DateSerial d) {
    const CivilDate date = SplitDate(d);
    std::string year = IntegerText(date.Year);
    year.insert(0, 4 - std::min<size_t>(4, year.size()), '0');
    return year + "-" + Two(date.Month) + "-" + Two(date.Day);
}

std::string MinuteText(DateSerial d) {
    const TimeOfDay time = SplitTime(d);
    return DateText(d) + "T" + Two(time.Hour) + ":" + Two(time.Minute);
}

DateRange ParseRange(const ParsedArguments& arguments, DateRange defaults) {
    DateRange range = defaults;
    if (const auto from = arguments.Value("--from"))
        range.From = *CalendarDay::Of(ParseDate(*from, "--from"));
    if (const auto to = arguments.Value("--to"))
        range.To = *CalendarDay::Of(ParseDate(*to, "--to"));
    if (range.From > range.To)
        throw UsageError(
            Fill(Tr("--from %1 is after --to %2"), {DateText(range.From), DateText(range.To)}));
    return range;
}

void RequireLunarTables(DateSerial d, std::string_view what) {
    const int year = SplitDate(d).Year;
    if (year < kFirstLunarTableYear || year > kLastLunarTableYear)
        throw UsageError(
            Fill(Tr("%1 %2 is outside %3-01-01 to %4-12-31, the years of the lunar tables"),
                 {what, DateText(d), IntegerText(kFirstLunarTableYear),
                  IntegerText(kLastLunarTableYear)}));
}

} // namespace lunisol::cli
