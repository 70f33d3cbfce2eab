// What the game loads before its main runs: nothing that its first frame does not need. The HTTP
// client's library is opened by its worker at the first transfer, and pictures are read by libpng
// alone, so neither chain of libraries (TLS, Kerberos, LDAP ...; TIFF, JPEG, WebP) is mapped and
// relocated before the window can open.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "ChildProcess.h"

namespace {

// Every library the dynamic loader maps for the program, as ldd lists them: the loader is asked to
// list them (LD_TRACE_LOADED_OBJECTS) and the program itself never runs.
std::string librariesLoadedAtStart(const testing_support::TempDirectory& folder) {
    const std::vector<std::string> environment{"LD_TRACE_LOADED_OBJECTS=1"};
    const std::string listing = folder.file("libraries.txt");
    EXPECT_EQ(host_test::runProgram({TROMELIA_BINARY_DIR "/host/tromelia"}, &environment, listing), 0);
    std::ostringstream text;
    text << std::ifstream(listing).rdbuf();
    return text.str();
}

TEST(StartupLibraries, NeitherTheHttpLibraryNorAnImageLibraryIsLoadedBeforeTheGameRuns) {
    testing_support::TempDirectory folder;
    const std::string loaded = librariesLoadedAtStart(folder);
    ASSERT_NE(loaded.find("libSDL2-2.0.so"), std::string::npos) << loaded;
    for (const char* library : {"libcurl.so", "libgnutls.so", "libssh2.so", "libldap", "libSDL2_image", "libtiff.so",
                                "libwebp.so", "libjpeg.so"}) {
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
    }
}

} // namespace
