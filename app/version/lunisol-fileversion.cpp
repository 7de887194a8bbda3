// Prints the version that a program file carries in its version record, such as "0.1.11.10",
// so that checks can read it from a file without running the program. Status 1 when the
// file has no record.
#include "app/version/FileVersion.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lunisol-fileversion PROGRAM-FILE\n");
        return 1;
    }
    const std::string version = lunisol::GetFileVersionText(argv[1]);
    if (version.empty()) {
        std::fprintf(stderr, "lunisol-fileversion: no version record in %s\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", version.c_str());
    return 0;
}
