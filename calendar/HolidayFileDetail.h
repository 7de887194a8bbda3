#pragma once

#include "calendar/HolidayFile.h"

#include <string>
#include <string_view>

// What the two forms of the holiday file share: how a date is read and how a bad value is
// quoted in a message.
namespace lunisol::detail {

// A value's text for a message: at most 32 characters, quoted (the text is valid UTF-8).
std::string Shown(std::string_view s);

// Reads a YYYY-MM-DD date in kFirstHolidayYear..kLastHolidayYear into row.Day; the error, or
// an empty text.
std::string ReadDate(std::string_view s, HolidayRow& row);

// The rows of a JSON holiday file whose size and encoding are checked already.
HolidayFileContent ParseHolidayJson(const std::string& file, std::string_view content);

} // namespace lunisol::detail
