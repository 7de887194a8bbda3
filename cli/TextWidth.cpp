#include "cli/TextWidth.h"

#include <clocale>
#include <cwchar>
#include <locale.h>

namespace lunisol::cli {

namespace {

// The UTF-8 character data of the C library, apart from the user's locale, which may not be
// UTF-8 at all; made once, kept for the process.
locale_t Utf8Locale() {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return utf8;
}

// The width of a wide character where the C library has no UTF-8 data: the blocks of wide
// characters that this program's texts use.
int FallbackWidth(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

} // namespace

int DisplayWidth(std::string_view text) {
    const locale_t utf8 = Utf8Locale();
    const locale_t previous = utf8 ? uselocale(utf8) : static_cast<locale_t>(0);
    int width = 0;
    std::mbstate_t state{};
    while (!text.empty()) {
        wchar_t c = 0;
        const size_t length = utf8 ? std::mbrtowc(&c, text.data(), text.size(), &state) : 0;
        if (!utf8) {
            // Decode by hand: lead byte, then continuation bytes.
            const auto lead = static_cast<unsigned char>(text[0]);
            const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t code = n == 1 ? lead : lead & (0x3F >> (n - 1));
            size_t i = 1;
            for (; i < n && i < text.size(); ++i)
                code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
            width += code < 0x80 ? 1 : FallbackWidth(code);
            text.remove_prefix(i);
            continue;
        }
        if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2) || length == 0) {
            // A stray byte, a cut-off character or a NUL: one column, and start afresh.
            width += 1;
            state = {};
            text.remove_prefix(1);
            continue;
        }
        const int w = wcwidth(c);
        width += w < 0 ? 1 : w;
        text.remove_prefix(length);
    }
    if (utf8)
        uselocale(previous);
    return width;
}

std::string Padded(std::string_view text, int width, Align align) {
    const int gap = width - DisplayWidth(text);
    if (gap <= 0)
        return std::string(text);
    const int before = align == Align::Right ? gap : align == Align::Centre ? gap / 2 : 0;
    return std::string(static_cast<size_t>(before), ' ') + std::string(text) +
           std::string(static_cast<size_t>(gap - before), ' ');
}

} // namespace lunisol::cli
