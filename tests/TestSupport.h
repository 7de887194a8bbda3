#pragma once

#include "calendar/ConvertError.h"
#include "calendar/DateServices.h"
#include "calendar/Regional.h"
#include "calendar/Translate.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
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

// The messages in Chinese while it lives (the catalogs of the build tree), in English again after;
// Ok() is false where the system lacks zh_CN.UTF-8 (tests/zh_locale.py generates it).
class ChineseMessages {
public:
    ChineseMessages() {
        StartTranslations(); // binds the catalogs
        FOk = std::setlocale(LC_MESSAGES, "zh_CN.UTF-8") != nullptr;
    }
    ~ChineseMessages() { std::setlocale(LC_MESSAGES, "C"); }
    ChineseMessages(const ChineseMessages&) = delete;
    ChineseMessages& operator=(const ChineseMessages&) = delete;
    bool Ok() const { return FOk; }

private:
    bool FOk = false;
};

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
