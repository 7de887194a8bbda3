#include "calendar/RegularFile.h"

#include "calendar/Translate.h"
#include "calendar/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunisol {

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           const ErrorSink& errors) {
    const auto fail = [&](const std::string& what) {
        errors(what);
        return std::nullopt;
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt; // no such file: nothing to say
        return fail(std::strerror(errno));
    }
    // Opening a FIFO would wait for a writer and a device may do anything: regular files only,
    // checked before opening and again on what was opened.
    if (!S_ISREG(info.st_mode))
        return fail(Tr("not a regular file"));
    const TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0)
        return fail(std::strerror(errno));
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return fail(Tr("not a regular file"));

    // One byte past the limit is enough for the caller to tell a file that is too large. The
    // buffer starts at the file's size (not at the limit: thousands of small files are read)
    // and grows should the file grow while it is read.
    const size_t most = limit + 1;
    std::string content;
    content.resize(std::min(most, static_cast<size_t>(info.st_size) + 1));
    size_t size = 0;
    while (size < most) {
        if (size == content.size())
            content.resize(std::min(most, content.size() * 2));
        const ssize_t n = ::read(fd.Get(), content.data() + size, content.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(std::strerror(errno));
        if (n == 0)
            break;
        size += static_cast<size_t>(n);
    }
    content.resize(size);
    return content;
}

} // namespace lunisol
