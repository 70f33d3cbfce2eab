/*
 * Replaces a file's content with exactly the bytes given.
 */
#include "OutputFile.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

bool OutputFile::write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes what is still buffered, so the check below also sees errors from the last
    // write.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
