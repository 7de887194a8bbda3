#pragma once

#include <cstdint>
#include <type_traits>

namespace lunisol {

// The program's version as it lies in its own file, in the section kFileVersionSection, so
// that the version can be read from the file without running the program.
struct FileVersionRecord {
    uint32_t Signature;     // kFileVersionSignature
    uint32_t FileVersionMS; // major << 16 | minor
    uint32_t FileVersionLS; // release << 16 | build
};

// The reader takes the record as three little-endian words with nothing in between.
static_assert(sizeof(FileVersionRecord) == 12);
static_assert(std::is_standard_layout_v<FileVersionRecord>);

inline constexpr uint32_t kFileVersionSignature = 0xFEEF04BD;
inline constexpr const char* kFileVersionSection = ".fileversion";

} // namespace lunisol
