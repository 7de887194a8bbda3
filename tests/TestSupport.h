#pragma once

#include "calendar/ConvertError.h"
#include "calendar/DateServices.h"
#include "calendar/Regional.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lunisol::test {

// Expects f() to raise EConvertError with exactly this message.
template <typename F>
void ExpectConvertError(F&& f, const std::string& message) {
    try {
        std::forward<F>(f)();
        ADD_FAILURE() << "no EConvertError; expected \"" << message << "\"";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.what(), message);
    }
}

// Puts the default regional settings and the system clock back after each test.
class CleanServices : public ::testing::Test {
protected:
    void TearDown() override {
        SetRegional({});
        SetClock({});
    }
};

inline DateSerial At(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0, int ms = 0) {
    double time = 0;
    TryEncodeTimePart(hh, mm, ss, ms, time);
    const DateSerial date = MakeDate(y, m, d);
    return date < 0 ? date - time : date + time; // before day 0 the time still runs forward
}

} // namespace lunisol::test
