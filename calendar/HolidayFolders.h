#pragma once

#include "calendar/Holidays.h"
#include "calendar/RegularFile.h"

#include <optional>
#include <string>
#include <vector>

// The holiday files that users and distributions add (the notice for the next year comes
// every November or December), found in the XDG data folders.
namespace lunisol {

inline constexpr std::string_view kHolidayFileName = "holidays-cn.csv";
// What an explicit update downloaded: beside the user's own file, which it never touches.
inline constexpr std::string_view kDownloadedHolidayFileName = "holidays-cn.downloaded.csv";

// The environment values that decide the folders; an unset variable is an empty text.
struct DataFolderEnvironment {
    std::string Home;     // $HOME
    std::string DataHome; // $XDG_DATA_HOME
    std::string DataDirs; // $XDG_DATA_DIRS
    static DataFolderEnvironment FromProcess();
};

// The user's own data folder, $XDG_DATA_HOME/lunisol (by default $HOME/.local/share/lunisol);
// empty when neither variable holds an absolute folder.
std::string UserDataFolder(const DataFolderEnvironment& env);

// The data folders, the one that wins first: the user's, then each folder of $XDG_DATA_DIRS
// (by default /usr/local/share:/usr/share) + /lunisol, in its order. Relative folders are
// ignored, as the XDG base directory rules say; a folder named twice counts once.
std::vector<std::string> DataFolders(const DataFolderEnvironment& env);

// The holiday files to read, the one that wins first: the user's holidays-cn.csv, then the
// downloaded file beside it, then holidays-cn.csv in each other data folder.
std::vector<std::string> HolidayFilePaths(const DataFolderEnvironment& env);

// The content of a regular file of at most kMaxHolidayFileBytes; nothing for a file that does
// not exist. Anything else that keeps it from being read (not a regular file, too large,
// unreadable) goes to the sink. Never waits on a FIFO or a device.
std::optional<std::string> ReadHolidayFile(const std::string& path, const ErrorSink& errors);

// The built-in rows with those of every file added; each problem of a file goes to the sink
// once, and whatever a problem spoils is left out.
HolidaySet LoadHolidaySet(const DataFolderEnvironment& env, const ErrorSink& errors);

// Loads the files of this process's environment, reports problems on standard error after the
// program's name and installs the result for HolidayOf. Gives the problems, so that a window
// can show them.
std::vector<std::string> InstallHolidayFiles(std::string_view program = "lunisol");

} // namespace lunisol
