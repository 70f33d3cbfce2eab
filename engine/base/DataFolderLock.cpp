#include "engine/base/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    mFd = fd;
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock; the file stays, so that nobody can lock a new file
    // of the same name while another process holds the old one.
    if (mFd >= 0) ::close(mFd);
}

} // namespace engine
