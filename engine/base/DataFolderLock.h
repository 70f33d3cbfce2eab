// One game per data folder: a second copy running on the same saves would overwrite them with its
// own, older state. The lock is an flock on a file in the folder, held while the object lives; the
// system drops it when the process ends in any way, so a crash never leaves the folder locked.
#pragma once

#include <string>

namespace engine {

class DataFolderLock final {
public:
    // Tries once, without waiting; see isHeld().
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another holder has the folder or the lock file cannot be made.
    bool isHeld() const { return mFd >= 0; }

    static constexpr const char* kFileName = ".lock";

private:
    int mFd = -1;
};

} // namespace engine
