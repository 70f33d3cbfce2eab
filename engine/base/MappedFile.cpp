/*
 * Owns at most one read-only file mapping per object: the constructor makes it, moves hand it on
 * and the destructor unmaps it; a failure leaves null data and size zero.
 */
#include "engine/base/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace engine {

MappedFile::MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // mmap refuses a length of zero, so an empty file stays unmapped, like a failed open.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            mData = mapped;
            mSize = static_cast<size_t>(info.st_size);
        }
    }
    // The mapping holds the file by itself.
    ::close(fd);
}

MappedFile::~MappedFile() {
    if (mData) ::munmap(mData, mSize);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(std::exchange(other.mSize, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this check a self-move would unmap the pages and keep the dangling pointer.
    if (this != &other) {
        if (mData) ::munmap(mData, mSize);
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

} // namespace engine
