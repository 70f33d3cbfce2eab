// `tromelia --headless --seconds S` on a data folder where no save can be written: the run ends
// with status 4 and says why on its standard error, so the loss of what was played is never silent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../base/TempDirectory.h"
#include "ChildProcess.h"

namespace {

std::string textOf(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int runFor(const std::string& folder, const std::string& errors) {
    return host_test::runProgram({TROMELIA_BINARY_DIR "/host/tromelia", "--headless", "--seconds", "3", "--data-dir",
                                  folder, "--server", "http://127.0.0.1:9"},
                                 nullptr, errors + ".out", errors);
}

TEST(FailedSaveRunTest, ARunWhoseLastSaveFailedSaysWhyAndEndsWithStatusFour) {
    testing_support::TempDirectory scratch;
    const std::string folder = scratch.file("data");
    // A folder in the user record's place, and another, full, where it would be moved aside: the
    // record can be neither kept nor replaced, so every save fails (as root too, whom permissions
    // do not stop).
    ASSERT_TRUE(std::filesystem::create_directories(folder + "/user.dat/inside"));
    ASSERT_TRUE(std::filesystem::create_directories(folder + "/user.dat.unreadable/inside"));
    const std::string errors = scratch.file("errors.txt");
    EXPECT_EQ(runFor(folder, errors), 4);
    EXPECT_NE(textOf(errors).find("tromelia: the game could not be saved when it ended"), std::string::npos)
        << textOf(errors);

    // Once the folder is mended the same run saves and ends well.
    std::filesystem::remove_all(folder + "/user.dat.unreadable");
    EXPECT_EQ(runFor(folder, errors), 0) << textOf(errors);
    EXPECT_EQ(textOf(errors).find("could not be saved"), std::string::npos) << textOf(errors);
}

} // namespace
