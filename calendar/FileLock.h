#pragma once

#include <string>

// An advisory lock (flock) on a file of its own, among the processes of every session that
// sees the file: held until the object goes, and freed by the system when the process ends,
// however it ends. The file itself stays (removing it would let two holders lock two files).
namespace lunisol {

class TFileLock {
public:
    explicit TFileLock(std::string path);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    enum class Result { Held, TakenElsewhere, Failed };
    // Takes the lock where it is free (making the file, mode 0600, but not its folder); Held
    // as long as it is this object's. Failed: the file cannot be opened or locked, `why` says
    // why.
    Result TryTake(std::string* why = nullptr);
    bool Held() const { return FHeld; }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
    int FFd = -1;
    bool FHeld = false;
};

} // namespace lunisol
