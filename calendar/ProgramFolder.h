#pragma once

#include <string>

namespace lunisol {

// The folder of the running program's file, with a slash at its end ("/usr/bin/"), from which
// what is installed beside it is found by the installed layout's relative paths, in the build
// tree as installed; empty where the system does not tell.
std::string ProgramFolder();

} // namespace lunisol
