#include "calendar/HolidayFolders.h"

#include "calendar/RegularFile.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>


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
    return ReadRegularFile(path, kMaxHolidayFileBytes, errors);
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
