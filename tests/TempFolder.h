#pragma once
// A folder of one test's own: made with mkdtemp under the system's temporary folder (TMPDIR),
// so that tests running at once never share one and nothing an earlier run left is in it, and
// removed with all it holds when the test ends. With the whole bytes of a file, written or
// read. Free of Qt and of GoogleTest, for every test program alike.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include <stdlib.h>

namespace lunisol::test {

// A file's bytes (empty where it cannot be read).
inline std::string Content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes a file's bytes, replacing what was there.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TempFolder {
public:
    // `name` begins the folder's name, for whoever finds one a killed test left.
    explicit TempFolder(std::string_view name = "lunisol") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder " + pattern + ": " +
                                     std::strerror(errno));
        FPath = pattern;
    }
    ~TempFolder() {
        std::error_code ignored; // a destructor does not throw; the folder is the system's then
        std::filesystem::remove_all(FPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return FPath / name;
    }

    // Writes `name` (a path inside the folder, its folders made first) and gives its path.
    std::string Write(const std::filesystem::path& name, std::string_view bytes) const {
        const std::filesystem::path path = FPath / name;
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path, bytes);
        return path.string();
    }
    std::string Read(const std::filesystem::path& name) const { return Content(FPath / name); }

private:
    std::filesystem::path FPath;
};

} // namespace lunisol::test
