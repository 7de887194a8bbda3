#include "app/HelperProgram.h"

#include "calendar/ProgramFolder.h"
#include "calendar/Translate.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include <unistd.h>

std::string HelperProgram(const char* name) {
    const std::string folder = lunisol::ProgramFolder();
    if (folder.empty())
        return {};
    return folder + LUNISOL_HELPERS_FROM_BIN + "/" + name;
}

int ExecHelperProgram(const char* name, int argc, char** argv) {
    const std::string program = HelperProgram(name);
    std::vector<char*> args{const_cast<char*>(program.c_str())};
    args.insert(args.end(), argv, argv + argc);
    args.push_back(nullptr);
    ::execv(program.c_str(), args.data());
    const int error = errno;
    std::cerr << "lunisol: "
              << lunisol::Fill(lunisol::Tr("could not start %1: %2"),
                               {program, std::strerror(error)})
              << '\n';
    return 1;
}
