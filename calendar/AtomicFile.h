#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

// Files that users care about are replaced whole or not at all: a crash, a full disk or a
// killed program leaves the old file or the new one, never half of one.
namespace lunisol {

enum class AtomicCommit {
    Replace,    // over the file of that name, if there is one
    CreateOnly, // only where no file has that name: another writer's file is never replaced
};

// Writes content to path through a temporary file in the same folder (named ".<name>.XXXXXX",
// which readers of "*.csv" or "*.ics" never take), flushed to the disk and renamed over path
// (or, for CreateOnly, linked to it); the folder must exist. The new file gets the given
// permission bits. Returns why it failed, or an empty text; on failure path is as it was and
// no temporary file is left. `beforeCommit` runs between the flushed temporary file and the
// rename (tests end the process there).
std::string WriteFileAtomically(const std::string& path, std::string_view content,
                                mode_t mode = 0644, AtomicCommit commit = AtomicCommit::Replace,
                                const std::function<void()>& beforeCommit = {});

} // namespace lunisol
