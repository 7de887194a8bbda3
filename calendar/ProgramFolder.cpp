#include "calendar/ProgramFolder.h"

#include <climits>

#include <unistd.h>

namespace lunisol {

std::string ProgramFolder() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    std::string path(self, static_cast<size_t>(n));
    path.erase(path.rfind('/') + 1);
    return path;
}

} // namespace lunisol
