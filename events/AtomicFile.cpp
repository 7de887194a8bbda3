#include "events/AtomicFile.h"

#include "calendar/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunisol::events {

namespace {

int WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        content.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

void SyncFolder(const std::string& folder) {
    const TFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

} // namespace

int WriteFileAtomically(const std::string& folder, const std::string& name, std::string_view content,
                        Commit commit, const std::function<void()>& beforeCommit) {
    const std::string target = folder + "/" + name;
    std::string temp = folder + "/." + name + ".XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    TFileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return errno;
    temp.assign(pattern.data());
    const auto fail = [&temp](int error) {
        ::unlink(temp.c_str());
        return error;
    };
    // mkstemp gives 0600; an event file is as private as that.
    if (int error = WriteAll(fd.Get(), content))
        return fail(error);
    if (::fsync(fd.Get()) != 0)
        return fail(errno);
    if (::close(fd.Release()) != 0)
        return fail(errno);
    if (beforeCommit)
        beforeCommit();
    if (commit == Commit::Replace) {
        if (::rename(temp.c_str(), target.c_str()) != 0)
            return fail(errno);
    } else {
        // link() fails where the name exists: no other writer's file is ever replaced.
        if (::link(temp.c_str(), target.c_str()) != 0)
            return fail(errno);
        ::unlink(temp.c_str());
    }
    SyncFolder(folder);
    return 0;
}

int MakeFolders(const std::string& folder) {
    for (std::size_t slash = 1; slash <= folder.size(); ++slash) {
        slash = std::min(folder.find('/', slash), folder.size());
        const std::string prefix = folder.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

} // namespace lunisol::events
