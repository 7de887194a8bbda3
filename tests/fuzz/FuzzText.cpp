// Texts for the integer parser and fields for the strict date-time encoder.
#include "FuzzSupport.h"

#include "calendar/DateServices.h"
#include "calendar/DateTimeEncoder.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol;
    FuzzedDataProvider in(data, size);
    uint16_t f[7];
    for (auto& field : f)
        field = in.ConsumeIntegral<uint16_t>();
    try {
        EncodeDateTimeStrict(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    } catch (const EConvertError&) {}
    const std::string text = in.ConsumeRemainingBytesAsString();
    try {
        const int32_t value = ParseInteger(text);
        // What parses prints back to the same number.
        if (ParseInteger(IntegerText(value)) != value)
            std::abort();
    } catch (const EConvertError& e) {
        // what() is a C string, so compare up to the first NUL of the expected message.
        const std::string expected = "'" + text + "' is not a valid integer value";
        if (std::string(e.what()) != expected.substr(0, expected.find('\0')))
            std::abort();
    }
    return 0;
}
