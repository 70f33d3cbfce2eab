// Writes a whole generated file in one go, reporting any failure on the error stream.
#pragma once

#include <string>

namespace assetgen {

class OutputFile final {
public:
    static bool write(const std::string& path, const std::string& bytes);
};

} // namespace assetgen
