#include "calendar/FileLock.h"

#include "calendar/Translate.h"
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lunisol {

TFileLock::TFileLock(std::string path) : FPath(std::move(path)) {}

TFileLock::~TFileLock() {
    if (FFd >= 0)
        ::close(FFd);
}

TFileLock::Result TFileLock::TryTake(std::string* why) {
    if (FHeld)
        return Result::Held;
    // `what` names the file with %1 and the system's words with %2.
    const auto failed = [&](const char* what) {
        if (why)
            *why = Fill(Tr(what), {FPath, std::strerror(errno)});
        return Result::Failed;
    };
    if (FFd < 0) {
        // Never through a link: the lock is this file's, not another's that a link names.
        FFd = ::open(FPath.c_str(),
                     O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
        if (FFd < 0)
            return failed(TrLater("cannot open the lock file %1: %2"));
    }
    if (::flock(FFd, LOCK_EX | LOCK_NB) == 0) {
        FHeld = true;
        return Result::Held;
    }
    if (errno == EWOULDBLOCK || errno == EINTR)
        return Result::TakenElsewhere;
    return failed(TrLater("cannot lock %1: %2"));
}

} // namespace lunisol
