#pragma once

#include <string>
#include <string_view>

// How wide a text is on a terminal: Chinese characters take two columns.
namespace lunisol::cli {

// The columns that UTF-8 text takes on a terminal, by the C library's character widths for
// UTF-8 whatever the user's locale: two for the wide (East Asian) characters, none for the
// combining ones. A byte that starts no character counts one column, as terminals show one.
int DisplayWidth(std::string_view text);

// text with blanks after it (Left), before it (Right) or on both sides (Centre, the odd one
// after) up to width columns; text that is as wide or wider is returned as it is.
enum class Align { Left, Right, Centre };
std::string Padded(std::string_view text, int width, Align align);

} // namespace lunisol::cli
