#pragma once

#include <string>

namespace lunisol {

// "major.minor.release.build" from the FileVersionRecord in the named program file (a
// little-endian ELF32 or ELF64 file); empty when the file is missing, is not such a file, is
// malformed or has no record with the right signature.
std::string GetFileVersionText(const std::string& fileName);

} // namespace lunisol
