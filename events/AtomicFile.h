#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lunisol::events {

enum class Commit {
    Replace,    // over the file of that name, if there is one
    CreateOnly, // only where no file has that name (EEXIST otherwise)
};

// Writes `content` to folder/name so that a crash or a kill at any moment leaves either the
// old file or the new one: a temporary file ".<name>.XXXXXX" in the same folder (which the
// folder's readers skip), written and fsynced, then renamed over the name (or linked to it
// for CreateOnly), and the folder fsynced. 0, or the errno that stopped it; the temporary
// file never stays behind unless the process dies. `beforeCommit` runs between the temporary
// file and the rename (tests stop the process there).
int WriteFileAtomically(const std::string& folder, const std::string& name, std::string_view content,
                        Commit commit, const std::function<void()>& beforeCommit = {});

// mkdir -p with mode 0700 for the folders it creates; 0 or an errno.
int MakeFolders(const std::string& folder);

} // namespace lunisol::events
