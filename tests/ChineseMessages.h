#pragma once

#include "calendar/Translate.h"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace lunisol::test {

// The messages in Chinese, from the build tree's catalog, for as long as it lives: for the
// tests that read the messages as a Chinese desktop shows them, whatever locale the test runs
// under. C.UTF-8 reads LANGUAGE, so no generated locale is needed; the messages' locale and
// LANGUAGE are put back after.
class ChineseMessages {
public:
    ChineseMessages() : FLocale(std::setlocale(LC_MESSAGES, nullptr)) {
        if (const char* language = std::getenv("LANGUAGE"))
            FLanguage = language;
        StartTranslations();
        ::setenv("LANGUAGE", "zh_CN", 1);
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    ~ChineseMessages() {
        if (FLanguage)
            ::setenv("LANGUAGE", FLanguage->c_str(), 1);
        else
            ::unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, FLocale.c_str());
    }
    ChineseMessages(const ChineseMessages&) = delete;
    ChineseMessages& operator=(const ChineseMessages&) = delete;

private:
    std::string FLocale;
    std::optional<std::string> FLanguage;
};

} // namespace lunisol::test
