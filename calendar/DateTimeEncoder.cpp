#include "calendar/DateTimeEncoder.h"

#include "calendar/DateServices.h"
#include "calendar/Regional.h"

namespace lunisol {

std::string DateTimeFieldText(uint16_t field) {
    return field == 65535 ? std::string("?") : IntegerText(field);
}

void RaiseInvalidDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                          uint16_t minute, uint16_t second, uint16_t millisecond) {
    const RegionalSettings& r = Regional();
    const std::string text = DateTimeFieldText(year) + r.DateSeparator + DateTimeFieldText(month) +
                             r.DateSeparator + DateTimeFieldText(day) + " " +
                             DateTimeFieldText(hour) + r.TimeSeparator + DateTimeFieldText(minute) +
                             r.TimeSeparator + DateTimeFieldText(second) + r.DecimalPoint +
                             DateTimeFieldText(millisecond);
    throw EConvertError("''" + text + "'' is not a valid date and time");
}

} // namespace lunisol
