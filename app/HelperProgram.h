#pragma once

#include <string>

// The programs that serve the window from processes of their own (the holiday update), found
// beside the running program by the relative path of the installed layout, never by PATH.
std::string HelperProgram(const char* name);

// Replaces this process by the helper, with the given arguments after its name. Returns only
// when it cannot start, with 1 after saying why on standard error.
int ExecHelperProgram(const char* name, int argc, char** argv);
