/*
 * Fills a temporary file beside the target and gives it the target's name only after its bytes are
 * flushed. The order is create, permissions, write, flush, commit, then a flush of the folder; a
 * step that fails after the create and before the commit is done leaves through one lambda that
 * removes the temporary file.
 */
#include "calendar/AtomicFile.h"

#include "calendar/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunisol {

namespace {

// write() may take only part of the content, so the loop goes on with the rest. A call interrupted
// by a signal is repeated; a result of 0 counts as failure, or the loop could spin.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view content, mode_t mode,
                                AtomicCommit commit, const std::function<void()>& beforeCommit) {
    const size_t slash = path.rfind('/');
    // "a.ics" gives ".", "/a.ics" gives "/" and "/x/a.ics" gives "/x". The temporary file must
    // share the target's file system, as rename() and link() cannot cross to another.
    const std::string folder =
        slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "/." + name + ".XXXXXX";
    // mkostemp writes the chosen name into the buffer, so temporary is the real name from here on.
    const TFileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return "cannot create a file in " + folder + ": " + std::strerror(errno);
    const auto fail = [&](const char* what) {
        const std::string error = std::string(what) + " " + temporary + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return error;
    };
    // mkostemp creates the file for its owner alone; fchmod sets the exact bits, whatever the
    // umask.
    if (::fchmod(fd.Get(), mode) != 0)
        return fail("cannot set the permissions of");
    if (!WriteAll(fd.Get(), content))
        return fail("cannot write");
    if (::fsync(fd.Get()) != 0)
        return fail("cannot flush");
    if (beforeCommit)
        beforeCommit();
    if (commit == AtomicCommit::CreateOnly) {
        // link() fails where the name exists, where rename() would replace the file.
        if (::link(temporary.c_str(), path.c_str()) != 0)
            return fail("cannot link");
        ::unlink(temporary.c_str());
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("cannot rename");
    }
    // The rename itself reaches the disk with the folder.
    const TFileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
    return {};
}

} // namespace lunisol
