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

    // Why the lock is not held, so that a refusal names its real cause.
    enum class Refusal {
        kNone,           // held
        kHeldByAnother,  // another process holds the folder
        kNotAFolder,     // something other than a folder is at the path, or on the way to it
        kMissing,        // there is no folder
        kReadOnly,       // the lock file cannot be made or opened for writing
        kLockIsALink,    // the lock file is a symbolic link, which is never followed
        kOther,
    };
    Refusal refusal() const { return mRefusal; }
    // The errno behind the refusal (0 when held).
    int error() const { return mError; }

    static constexpr const char* kFileName = ".lock";

private:
    void refuse(int error);

    int mFd = -1;
    Refusal mRefusal = Refusal::kNone;
    int mError = 0;
};

} // namespace engine
