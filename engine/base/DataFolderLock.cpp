#include "engine/base/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        refuse(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        refuse(errno);
        ::close(fd);
        return;
    }
    mFd = fd;
}

void DataFolderLock::refuse(int error) {
    mError = error;
    switch (error) {
    case EWOULDBLOCK:
        mRefusal = Refusal::kHeldByAnother;
        break;
    case ENOTDIR:
        mRefusal = Refusal::kNotAFolder;
        break;
    case ENOENT:
        mRefusal = Refusal::kMissing;
        break;
    case EROFS:
    case EACCES:
    case EPERM:
        mRefusal = Refusal::kReadOnly;
        break;
    // O_NOFOLLOW refuses a link as the last part of the path.
    case ELOOP:
        mRefusal = Refusal::kLockIsALink;
        break;
    default:
        mRefusal = Refusal::kOther;
        break;
    }
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock; the file stays, so that nobody can lock a new file
    // of the same name while another process holds the old one.
    if (mFd >= 0) ::close(mFd);
}

} // namespace engine
