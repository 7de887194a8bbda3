#pragma once
// Lunisol's own iCalendar inputs of the tests, each named for what it shows, in
// tests/events/inputs/ beside the other calendars' files (clients/); the build gives the
// folder as LUNISOL_TEST_INPUTS.

#include "TempFolder.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lunisol::test {

// The path of an input file or folder; a name that is not there ends the test, never reads
// as an empty file.
inline std::filesystem::path InputPath(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(LUNISOL_TEST_INPUTS) / name;
    if (!std::filesystem::exists(path))
        throw std::runtime_error("no test input " + path.string());
    return path;
}

// An input file's bytes.
inline std::string Input(const std::string& name) { return Content(InputPath(name)); }

// Copies the files of an input folder into `folder`, under their own names.
inline void CopyInputs(const std::string& name, const std::filesystem::path& folder) {
    std::filesystem::copy(InputPath(name), folder);
}

} // namespace lunisol::test
