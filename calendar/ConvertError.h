#pragma once

#include <stdexcept>

namespace lunisol {

// Raised by the date and number services when a text or a date part cannot be converted.
// The window's error report shows what() as it stands.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace lunisol
