// `tromelia --tour DIR` as a reviewer runs it: the pictures arrive, and the player's saves are never
// touched: the tour's game lives in a temporary folder that is gone afterwards, or in --data-dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "ChildProcess.h"

namespace {

bool isEmptyOrMissing(const std::string& folder) {
    std::error_code ignored;
    // If the folder can't be read, is_empty gives false with this overload, so an error counts as
    // not empty and fails the expectation.
    return !std::filesystem::exists(folder) || std::filesystem::is_empty(folder, ignored);
}

// Runs the real program with its home, data and temporary folders all moved into directories of
// the test, so each of them can be inspected afterwards.
class TourRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home.file("data"));
        // The temporary folder must exist before the run, because TMPDIR points the program at it.
        std::filesystem::create_directories(temporary.path());
    }
    int tour(std::vector<std::string> extra = {}) {
        std::vector<std::string> words = {TROMELIA_BINARY_DIR "/host/tromelia", "--tour", pictures.path(),
                                          "--scale", "1"};
        words.insert(words.end(), extra.begin(), extra.end());
        // This list replaces the test's whole environment instead of adding to it, so no data
        // folder setting of the person running the tests reaches the program. The dummy drivers
        // let SDL start without a display or sound device.
        const std::vector<std::string> environment = {
            "HOME=" + home.path(), "XDG_DATA_HOME=" + home.file("data"), "TMPDIR=" + temporary.path(),
            "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        return host_test::runProgram(words, &environment);
    }

    testing_support::TempDirectory home;
    testing_support::TempDirectory temporary;
    testing_support::TempDirectory pictures;
};

TEST_F(TourRunTest, WithoutADataFolderTheTourPlaysInATemporaryOneAndRemovesIt) {
    ASSERT_EQ(tour(), 0);
    EXPECT_TRUE(std::filesystem::exists(pictures.file("01_splash.png")));
    EXPECT_TRUE(std::filesystem::exists(pictures.file("contact_sheet.png")));
    // XDG_DATA_HOME points to "data", so this is where the game's usual folder would appear.
    EXPECT_TRUE(isEmptyOrMissing(home.file("data/tromelia"))) << "the player's saves";
    EXPECT_TRUE(isEmptyOrMissing(temporary.path())) << "the tour's own folder is removed";
}

TEST_F(TourRunTest, AGivenDataFolderKeepsTheToursGame) {
    testing_support::TempDirectory saves;
    ASSERT_EQ(tour({"--data-dir", saves.path()}), 0);
    EXPECT_TRUE(std::filesystem::exists(saves.file("user.dat")));
    // With --data-dir the game went to that folder alone, and the usual one stays unused.
    EXPECT_TRUE(isEmptyOrMissing(home.file("data/tromelia")));
}

} // namespace
