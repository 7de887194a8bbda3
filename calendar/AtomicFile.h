#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

// Files that users care about are replaced whole or not at all: a crash, a full disk or a
// killed program leaves the old file or the new one, never half of one.
namespace lunisol {

enum class AtomicCommit {
    Replace,    // over the file of that name, if there is one
    CreateOnly, // only where no file has that name: another writer's file is never replaced
};

// Writes content to path through a temporary file in the same folder (named
// ".<name>.<pid>.XXXXXX", which readers of "*.csv" or "*.ics" never take), flushed to the disk
// and renamed over path (or, for CreateOnly, linked to it); the folder must exist.
//
// What is at path is kept as it is, but for its content: a symbolic link stays and the file it
// leads to is written (the temporary file beside that one); an existing file keeps its
// permission bits and, where the process may give them, its owner and group; only a new file
// gets `mode`. What is not a regular file (a device, a FIFO, a folder, a socket), a link to
// nothing and a loop of links are refused, and nothing is written.
//
// Returns why it failed, or an empty text; on failure path is as it was and no temporary file
// is left. A Replace first removes the temporary files that killed writes of the same file
// left (see RemoveStaleTemporaryFiles). `beforeCommit` runs between the flushed temporary
// file and the rename (tests end the process there).
std::string WriteFileAtomically(const std::string& path, std::string_view content,
                                mode_t mode = 0600, AtomicCommit commit = AtomicCommit::Replace,
                                const std::function<void()>& beforeCommit = {});

// Removes from `folder` what writes of WriteFileAtomically left when they were killed before
// their rename: regular files of this user named exactly as its temporary files are (of the
// file `target` alone when it is given), whose writer is no longer running, or that are more
// than a day old (its process id since taken by another). Never follows a link and removes
// nothing else. Gives the names removed.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder,
                                                   std::string_view target = {});

// Where a content goes piece by piece, and what gives it so.
using TextSink = std::function<void(std::string_view)>;
using ContentWriter = std::function<void(const TextSink&)>;

// The same with the content given piece by piece by `write` (a large export is never held
// whole in memory); a piece that cannot be written fails the whole.
std::string WriteFileAtomically(const std::string& path, const ContentWriter& write,
                                mode_t mode = 0600, AtomicCommit commit = AtomicCommit::Replace,
                                const std::function<void()>& beforeCommit = {});

} // namespace lunisol
