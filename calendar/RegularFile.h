#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace lunisol {

using ErrorSink = std::function<void(const std::string&)>;

// The content of a regular file, read up to one byte past `limit` so that the caller can tell
// a file that is too large; nothing for a file that does not exist. Anything else that keeps
// it from being read goes to the sink, the reason alone in the user's language («not a regular
// file», the system's words). Never waits on a FIFO or a device.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           const ErrorSink& errors);

} // namespace lunisol
