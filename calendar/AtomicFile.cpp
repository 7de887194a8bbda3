#include "calendar/AtomicFile.h"

#include "calendar/Translate.h"
#include "calendar/FileDescriptor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunisol {

namespace {

// A temporary file left this long belongs to no write any more, whoever has its process id.
constexpr std::time_t kStaleSeconds = 24 * 60 * 60;
// The letters mkostemp puts in place of XXXXXX.
constexpr std::size_t kRandomLetters = 6;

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

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindOf(mode_t mode) {
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Tr("a device, not a regular file");
    if (S_ISFIFO(mode))
        return Tr("a named pipe (FIFO), not a regular file");
    if (S_ISDIR(mode))
        return Tr("a folder, not a regular file");
    if (S_ISSOCK(mode))
        return Tr("a socket, not a regular file");
    return Tr("not a regular file");
}

// The file that a write of `path` replaces: path itself, or the file its links lead to.
struct Destination {
    std::string Path;
    std::optional<struct stat> Existing; // what is there now, if anything
};

// Where the write of `path` goes, or why it cannot go anywhere.
std::string Resolve(const std::string& path, Destination& to) {
    const auto refused = [&](const std::string& why) {
        return Fill(Tr("cannot write %1: %2"), {path, why});
    };
    to.Path = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : refused(std::strerror(errno));
    if (S_ISLNK(info.st_mode)) {
        // What the link leads to, before its path: /dev/stdout leads through /proc to a pipe
        // or a terminal that has no path.
        if (::stat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return refused(Tr("a symbolic link to a file that does not exist"));
            if (errno == ELOOP)
                return refused(Tr("a loop of symbolic links"));
            return refused(std::strerror(errno));
        }
        if (S_ISREG(info.st_mode)) {
            const std::unique_ptr<char, decltype(&std::free)> target(
                ::realpath(path.c_str(), nullptr), &std::free);
            if (!target)
                return refused(std::strerror(errno));
            to.Path = target.get();
        }
    }
    if (!S_ISREG(info.st_mode))
        return refused(KindOf(info.st_mode));
    to.Existing = info;
    return {};
}

// ".<target>.<pid>.XXXXXX": the file written and the writer's process.
struct TemporaryName {
    std::string_view Target;
    pid_t Pid = 0;
};

std::string TemporaryTemplate(const std::string& folder, const std::string& name) {
    return folder + "/." + name + "." + std::to_string(::getpid()) + "." +
           std::string(kRandomLetters, 'X');
}

std::optional<TemporaryName> ParseTemporaryName(std::string_view name) {
    if (name.size() < kRandomLetters + 5 || name[0] != '.')
        return std::nullopt;
    const std::string_view random = name.substr(name.size() - kRandomLetters);
    if (!std::all_of(random.begin(), random.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    name.remove_suffix(kRandomLetters);
    if (name.back() != '.')
        return std::nullopt;
    name.remove_suffix(1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot < 2)
        return std::nullopt; // no target name before the process id
    const std::string_view digits = name.substr(dot + 1);
    TemporaryName parsed{name.substr(1, dot - 1), 0};
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, parsed.Pid);
    if (digits.empty() || digits[0] == '0' || error != std::errc() || end != last ||
        parsed.Pid <= 0)
        return std::nullopt;
    return parsed;
}

// Another user's process is running as well: it answers EPERM.
bool IsRunning(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

} // namespace

std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder,
                                                   std::string_view target) {
    std::vector<std::string> removed;
    struct Close {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, Close> dir(::opendir(folder.c_str()));
    if (!dir)
        return removed;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::optional<TemporaryName> name = ParseTemporaryName(entry->d_name);
        if (!name || (!target.empty() && name->Target != target))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (IsRunning(name->Pid) && now - info.st_mtime < kStaleSeconds)
            continue;
        if (::unlinkat(::dirfd(dir.get()), entry->d_name, 0) == 0)
            removed.emplace_back(entry->d_name);
    }
    return removed;
}

std::string WriteFileAtomically(const std::string& path, std::string_view content, mode_t mode,
                                AtomicCommit commit, const std::function<void()>& beforeCommit) {
    return WriteFileAtomically(
        path, [content](const TextSink& sink) { sink(content); }, mode, commit, beforeCommit);
}

std::string WriteFileAtomically(const std::string& path, const ContentWriter& write, mode_t mode,
                                AtomicCommit commit, const std::function<void()>& beforeCommit) {
    // A new name only ever gets a new file: there is nothing to follow or keep. (Nor is the
    // folder swept for it: an import creates many files in a folder of thousands, which the
    // window's start sweeps.)
    Destination to{path, std::nullopt};
    if (commit == AtomicCommit::Replace) {
        if (std::string why = Resolve(path, to); !why.empty())
            return why;
        RemoveStaleTemporaryFiles(FolderOf(to.Path), NameOf(to.Path));
    }
    const std::string folder = FolderOf(to.Path);
    const std::string name = NameOf(to.Path);
    std::string temporary = TemporaryTemplate(folder, name);
    const TFileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return Fill(Tr("cannot create a file in %1: %2"), {folder, std::strerror(errno)});
    // `what` names the temporary file with %1 and the system's words with %2.
    const auto fail = [&](const char* what) {
        const std::string error = Fill(Tr(what), {temporary, std::strerror(errno)});
        ::unlink(temporary.c_str());
        return error;
    };
    if (to.Existing) {
        // The owner first: a change of owner may clear permission bits. Where the process may
        // not give the file its owner (another user's file in a folder of ours), the group
        // alone, else the file becomes ours.
        const struct stat& was = *to.Existing;
        if (was.st_uid != ::geteuid() || was.st_gid != ::getegid()) {
            const bool kept = ::fchown(fd.Get(), was.st_uid, was.st_gid) == 0 ||
                              ::fchown(fd.Get(), static_cast<uid_t>(-1), was.st_gid) == 0;
            static_cast<void>(kept);
        }
        mode = was.st_mode & 0777;
    }
    if (::fchmod(fd.Get(), mode) != 0)
        return fail(TrLater("cannot set the permissions of %1: %2"));
    bool written = true;
    write([&written, &fd](std::string_view piece) {
        written = written && WriteAll(fd.Get(), piece);
    });
    if (!written)
        return fail(TrLater("cannot write %1: %2"));
    if (::fsync(fd.Get()) != 0)
        return fail(TrLater("cannot flush %1: %2"));
    if (beforeCommit)
        beforeCommit();
    if (commit == AtomicCommit::CreateOnly) {
        // link() fails where the name exists, where rename() would replace the file.
        if (::link(temporary.c_str(), to.Path.c_str()) != 0)
            return fail(TrLater("cannot link %1: %2"));
        ::unlink(temporary.c_str());
    } else if (::rename(temporary.c_str(), to.Path.c_str()) != 0) {
        return fail(TrLater("cannot rename %1: %2"));
    }
    // The rename itself reaches the disk with the folder.
    const TFileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
    return {};
}

} // namespace lunisol
