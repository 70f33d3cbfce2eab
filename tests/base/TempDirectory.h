// A fresh directory under the system's temporary directory, removed with everything in it when the
// object goes away. Tests that touch files work only inside one of these.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_support {

class TempDirectory final {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tromelia-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) mPath = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // Without a trailing slash; "" when the directory could not be made.
    const std::string& path() const { return mPath; }
    std::string file(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

} // namespace testing_support
