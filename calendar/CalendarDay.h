#pragma once

#include "calendar/DateSerial.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

namespace lunisol {

// A whole day: its number counts days since 1899-12-30, as a DateSerial's integral part does.
// Days are counted, compared and stepped; a moment stays a DateSerial, and each crossing
// between the two is explicit.
class CalendarDay {
public:
    constexpr CalendarDay() = default;
    constexpr explicit CalendarDay(int32_t number) : FNumber(number) {}
    // A moment becomes a day through Of only, and days step by whole counts: a fraction would
    // otherwise be cut off without a word.
    explicit CalendarDay(double) = delete;

    // The day of a moment; none for a value that is not finite or lies outside
    // 0001-01-01 .. 9999-12-31.
    static constexpr std::optional<CalendarDay> Of(DateSerial d) {
        int32_t day = 0;
        if (!DayNumberOf(d, day))
            return std::nullopt;
        return CalendarDay{day};
    }
    // The day of a valid Gregorian date; none for an invalid one.
    static constexpr std::optional<CalendarDay> OfDate(int year, int month, int day) {
        DateSerial d = 0;
        if (!TryEncodeDatePart(year, month, day, d))
            return std::nullopt;
        return CalendarDay{static_cast<int32_t>(d)};
    }

    constexpr int32_t Number() const { return FNumber; }
    // The day's first moment, 00:00.
    constexpr DateSerial Start() const { return static_cast<DateSerial>(FNumber); }
    constexpr CivilDate Date() const { return SplitDate(Start()); }
    constexpr int Weekday() const { return WeekdayOf(Start()); } // 1 = Sunday .. 7 = Saturday

    constexpr CalendarDay& operator++() {
        ++FNumber;
        return *this;
    }
    constexpr CalendarDay& operator--() {
        --FNumber;
        return *this;
    }
    constexpr CalendarDay& operator+=(int32_t days) {
        FNumber += days;
        return *this;
    }
    constexpr CalendarDay& operator-=(int32_t days) {
        FNumber -= days;
        return *this;
    }
    friend constexpr CalendarDay operator+(CalendarDay d, int32_t days) { return d += days; }
    friend constexpr CalendarDay operator-(CalendarDay d, int32_t days) { return d -= days; }
    CalendarDay& operator+=(double) = delete;
    CalendarDay& operator-=(double) = delete;
    friend CalendarDay operator+(CalendarDay, double) = delete;
    friend CalendarDay operator-(CalendarDay, double) = delete;
    // The days from b to a.
    friend constexpr int32_t operator-(CalendarDay a, CalendarDay b) {
        return a.FNumber - b.FNumber;
    }
    friend constexpr auto operator<=>(CalendarDay, CalendarDay) = default;

private:
    int32_t FNumber = 0;
};

} // namespace lunisol

template <>
struct std::hash<lunisol::CalendarDay> {
    std::size_t operator()(lunisol::CalendarDay d) const noexcept {
        return std::hash<int32_t>{}(d.Number());
    }
};
