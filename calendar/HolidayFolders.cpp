#include "calendar/HolidayFolders.h"

#include "calendar/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunisol {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Absolute(std::string_view folder) { return folder.starts_with('/'); }

std::string HolidayFileIn(std::string_view folder) {
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.remove_suffix(1);
    return std::string(folder) + (folder == "/" ? "" : "/") + "lunisol/" +
           std::string(kHolidayFileName);
}

} // namespace

DataFolderEnvironment DataFolderEnvironment::FromProcess() {
    return {Variable("HOME"), Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS")};
}

std::vector<std::string> HolidayFilePaths(const DataFolderEnvironment& env) {
    std::vector<std::string> paths;
    const auto add = [&paths](std::string_view folder) {
        if (!Absolute(folder))
            return;
        std::string path = HolidayFileIn(folder);
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    };
    if (Absolute(env.DataHome))
        add(env.DataHome);
    else if (Absolute(env.Home))
        add(env.Home + "/.local/share");

    const std::string_view dirs =
        env.DataDirs.empty() ? std::string_view("/usr/local/share/:/usr/share/") : env.DataDirs;
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        add(dirs.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

std::optional<std::string> ReadHolidayFile(const std::string& path, const ErrorSink& errors) {
    const auto fail = [&](const std::string& what) {
        errors(path + ": " + what + "; file skipped");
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
        return fail("not a regular file");
    const TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0)
        return fail(std::strerror(errno));
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return fail("not a regular file");

    // One byte past the limit is enough for the parser to tell a file that is too large.
    std::string content;
    content.resize(kMaxHolidayFileBytes + 1);
    size_t size = 0;
    while (size < content.size()) {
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

HolidaySet LoadHolidaySet(const DataFolderEnvironment& env, const ErrorSink& errors) {
    // Read and report in the order of precedence, then add the files that win last.
    std::vector<std::vector<HolidayRow>> files;
    for (const std::string& path : HolidayFilePaths(env)) {
        const std::optional<std::string> content = ReadHolidayFile(path, errors);
        if (!content)
            continue;
        HolidayFileContent file = ParseHolidayFile(path, *content);
        for (const std::string& error : file.Errors)
            errors(error);
        files.push_back(std::move(file.Rows));
    }
    HolidaySet set;
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        set.Add(*file);
    return set;
}

void InstallHolidayFiles() {
    InstallHolidaySet(LoadHolidaySet(DataFolderEnvironment::FromProcess(),
                                     [](const std::string& error) {
                                         std::cerr << "lunisol: " << error << '\n';
                                     }));
}

} // namespace lunisol
