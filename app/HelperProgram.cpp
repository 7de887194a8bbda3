#include "app/HelperProgram.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <vector>

#include <unistd.h>

std::string HelperProgram(const char* name) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    std::string path(self, static_cast<size_t>(n));
    path.erase(path.rfind('/') + 1);
    return path + LUNISOL_HELPERS_FROM_BIN + "/" + name;
}

int ExecHelperProgram(const char* name, int argc, char** argv) {
    const std::string program = HelperProgram(name);
    std::vector<char*> args{const_cast<char*>(program.c_str())};
    args.insert(args.end(), argv, argv + argc);
    args.push_back(nullptr);
    ::execv(program.c_str(), args.data());
    std::cerr << "lunisol: cannot start " << program << ": " << std::strerror(errno) << '\n';
    return 1;
}
