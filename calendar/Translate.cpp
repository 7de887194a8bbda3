#include "calendar/Translate.h"

#include "calendar/ProgramFolder.h"

#include <clocale>

#include <langinfo.h>
#include <libintl.h>
#include <sys/stat.h>

namespace lunisol {

namespace {

// The folder of the catalogs: LUNISOL_LOCALE_FROM_BIN from this program's folder (or, for a
// helper, LUNISOL_LOCALE_FROM_HELPERS from its own), which holds for the installed layout and for
// the build tree; else the installed folder.
std::string CatalogFolder() {
    if (const std::string program = ProgramFolder(); !program.empty()) {
        for (const char* path : {LUNISOL_LOCALE_FROM_BIN, LUNISOL_LOCALE_FROM_HELPERS}) {
            const std::string folder = program + path;
            struct stat info {};
            if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                return folder;
        }
    }
    return LUNISOL_LOCALE_DIR;
}

} // namespace

void StartTranslations() {
    std::setlocale(LC_MESSAGES, "");
    // The system's own words (strerror) come in the locale's character set: a UTF-8 one is
    // taken, as Qt takes it for the window; any other would mix its bytes into UTF-8 output.
    if (std::setlocale(LC_CTYPE, "") && std::string_view(::nl_langinfo(CODESET)) != "UTF-8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
    ::bindtextdomain(kTextDomain, CatalogFolder().c_str());
    // The programs write UTF-8 whatever the locale's character set.
    ::bind_textdomain_codeset(kTextDomain, "UTF-8");
}

const char* Tr(const char* message) { return ::dgettext(kTextDomain, message); }

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    return Fill(pattern, std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

std::string Fill(std::string_view pattern, std::span<const std::string_view> given) {
    std::string text;
    text.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const size_t index = static_cast<size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < given.size()) {
            text += given[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace lunisol
