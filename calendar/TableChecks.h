#pragma once

#include <algorithm>
#include <string_view>

namespace lunisol {

// For static_assert: a name table whose every entry was written out. A std::array with
// fewer initializers than its size fills the rest with empty texts.
template <typename Table>
constexpr bool AllNamed(const Table& table) {
    return std::none_of(table.begin(), table.end(), [](std::string_view s) { return s.empty(); });
}

} // namespace lunisol
