// A file mapped read-only into memory: its pages are read from the disk only as they are touched,
// and stay the page cache's, shared with every other process that reads the file. A large font of
// which a screen needs a few glyphs costs those glyphs' pages, not the whole file read and copied.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class MappedFile final {
public:
    // Nothing mapped.
    MappedFile() = default;
    // Empty (see isMapped) when the file cannot be opened, is no regular file or is empty.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isMapped() const { return mData != nullptr; }
    const void* data() const { return mData; }
    size_t size() const { return mSize; }

private:
    void* mData = nullptr;
    size_t mSize = 0;
};

} // namespace engine
