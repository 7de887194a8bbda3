#pragma once

#include <cstdint>
#include <string_view>

namespace lunisol::events {

// FNV-1a over the bytes: tells whether a file changed since it was read (not a defence
// against anyone forging a file; the folder is the user's own).
constexpr uint64_t ContentHash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

} // namespace lunisol::events
