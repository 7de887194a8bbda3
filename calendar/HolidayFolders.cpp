#include "calendar/HolidayFolders.h"

#include "calendar/Translate.h"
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

std::string LunisolFolderIn(std::string_view folder) {
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.remove_suffix(1);
    return std::string(folder) + (folder == "/" ? "" : "/") + "lunisol";
}

} // namespace

DataFolderEnvironment DataFolderEnvironment::FromProcess() {
    return {Variable("HOME"), Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS")};
}

std::string UserDataFolder(const DataFolderEnvironment& env) {
    if (Absolute(env.DataHome))
        return LunisolFolderIn(env.DataHome);
    if (Absolute(env.Home))
        return LunisolFolderIn(env.Home + "/.local/share");
    return {};
}

std::vector<std::string> DataFolders(const DataFolderEnvironment& env) {
    std::vector<std::string> folders;
    const auto add = [&folders](std::string folder) {
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    };
    add(UserDataFolder(env));
    const std::string_view dirs =
        env.DataDirs.empty() ? std::string_view("/usr/local/share/:/usr/share/") : env.DataDirs;
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (const std::string_view dir = dirs.substr(start, end - start); Absolute(dir))
            add(LunisolFolderIn(dir));
        start = end + 1;
    }
    return folders;
}

std::vector<std::string> HolidayFilePaths(const DataFolderEnvironment& env) {
    const std::string user = UserDataFolder(env);
    std::vector<std::string> paths;
    for (const std::string& folder : DataFolders(env)) {
        paths.push_back(folder + "/" + std::string(kHolidayFileName));
        if (folder == user)
            paths.push_back(folder + "/" + std::string(kDownloadedHolidayFileName));
    }
    return paths;
}

std::optional<std::string> ReadHolidayFile(const std::string& path, const ErrorSink& errors) {
    return ReadRegularFile(path, kMaxHolidayFileBytes, [&](const std::string& why) {
        errors(Fill(Tr("%1: %2; file skipped"), {path, why}));
    });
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

std::vector<std::string> InstallHolidayFiles(std::string_view program) {
    std::vector<std::string> problems;
    InstallHolidaySet(LoadHolidaySet(DataFolderEnvironment::FromProcess(),
                                     [&problems, program](const std::string& error) {
                                         std::cerr << program << ": " << error << '\n';
                                         problems.push_back(error);
                                     }));
    return problems;
}

} // namespace lunisol
