// The desktop executable end to end: options, the headless runner, a saved game loaded from the
// data folder, the shop floor and the screenshot through the software renderer, as `scripts/play --
// --headless --seconds 5 --screenshot x.png` runs; and what it does with a folder it cannot use.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "engine/base/DataFolderLock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "data/CDatabaseGameParameter.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "support/RecordWriter.h"

extern char** environ;

namespace {

const std::string kExecutable = std::string(TROMELIA_BINARY_DIR) + "/host/tromelia";

// The exit status of the executable run with these arguments, or -1 when it did not exit normally.
// The environment is this process's, less the variables named in `unset`.
int runGame(const std::vector<std::string>& arguments, const std::vector<std::string>& unset = {}) {
    std::vector<std::string> words{kExecutable};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const bool dropped = std::any_of(unset.begin(), unset.end(),
                                         [&entry](const std::string& name) { return entry.rfind(name + "=", 0) == 0; });
        if (!dropped) envp.push_back(*variable);
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, kExecutable.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Image = std::unique_ptr<SDL_Surface, SurfaceFree>;

Image loadRgba(const std::string& path) {
    Image loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Image(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The pixel at design point (x, y), origin lower left, in an image of 2 pixels per point.
SDL_Color pixelAt(const SDL_Surface* image, float x, float y) {
    int column = static_cast<int>(x * 2);
    int row = static_cast<int>((480 - y) * 2);
    const auto* pixel = static_cast<const Uint8*>(image->pixels) + row * image->pitch + column * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Colour families of the art, loose enough that a retouched tile still passes.
bool warmBoards(SDL_Color c) { return c.r > c.b + 60; }
bool sandstone(SDL_Color c) { return c.r > c.b && c.r - c.b < 90 && c.b >= 120; }
bool dark(SDL_Color c) { return std::max({c.r, c.g, c.b}) < 50; }
bool gold(SDL_Color c) { return c.r > 220 && c.g > 160 && c.b < 80; }
bool leafGreen(SDL_Color c) { return c.g > c.r + 20 && c.g > c.b + 20; }

// How many half-point samples of the box [x0, x1) x [y0, y1) match.
int countIn(const SDL_Surface* image, float x0, float x1, float y0, float y1, bool (*matches)(SDL_Color)) {
    int count = 0;
    for (float y = y0; y < y1; y += 0.5f) {
        for (float x = x0; x < x1; x += 0.5f) count += matches(pixelAt(image, x, y)) ? 1 : 0;
    }
    return count;
}

const SDL_Color kWood{74, 46, 30, 255};

class ShopRun : public testing::Test {
protected:
    // A save of a game under way in the run's data folder, so that the splash opens the shop
    // rather than a new game's opening: past the first story, its pages read, herbs on the first
    // shelf and a sale left on the floor.
    void saveGameUnderWay() {
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setWritablePath(mDir.file("data"));
        engine::UserDefault::resetInstance();
        CSavedata::resetSharedSavedata();
        ASSERT_TRUE(Savedata()->doLoad());
        WriteUser()->setStoryProgress(1);
        for (unsigned tutorial = 1; tutorial <= CDatabaseGameParameter::kTutorialItemBook; ++tutorial) {
            WriteUser()->setTutorialFinished(tutorial, true);
        }
        Savedata()->sales().onGetItem(kHerb, 8);
        Savedata()->sales().setItemToShelf(1, kHerb, 8);
        WriteShop()->setPoolMoney(500);
        WriteShop()->setFeverPoint(0);
        ASSERT_TRUE(Savedata()->doSave());
        CSavedata::resetSharedSavedata();
        engine::UserDefault::resetInstance();
        engine::FileUtils::resetInstance();
    }

    // The picture after `seconds` of a fresh run, or null (with a failure) when there is none.
    Image shoot(const std::string& seconds, const std::string& name) {
        const std::string picture = mDir.file(name);
        EXPECT_EQ(
            runGame({"--headless", "--seconds", seconds, "--screenshot", picture, "--data-dir", mDir.file("data")}), 0);
        Image image = loadRgba(picture);
        EXPECT_TRUE(image) << IMG_GetError();
        return image;
    }

    static constexpr unsigned kHerb = 1;
    testing_support::TempDirectory mDir;
};

TEST_F(ShopRun, AGameUnderWayOpensOnTheShopFloorWithItsShelfItsActorsAndItsCoins) {
    ASSERT_FALSE(mDir.path().empty());
    saveGameUnderWay();
    Image image = shoot("5", "shop.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->w, 640);
    ASSERT_EQ(image->h, 960);
    const SDL_Surface* shot = image.get();
    EXPECT_TRUE(same(pixelAt(shot, 2, 474), kWood)) << "the status bar across the top";
    for (auto [x, y] : {std::pair{30.0f, 200.0f}, {300.0f, 230.0f}, {20.0f, 150.0f}}) {
        EXPECT_TRUE(warmBoards(pixelAt(shot, x, y))) << "floor boards at " << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{20.0f, 330.0f}, {300.0f, 350.0f}}) {
        EXPECT_TRUE(sandstone(pixelAt(shot, x, y))) << "street paving at " << x << ", " << y;
    }
    EXPECT_GT(countIn(shot, 150, 170, 184, 204, leafGreen), 0) << "the herbs on the one shelf";
    EXPECT_GT(countIn(shot, 252, 268, 258, 282, dark), 0) << "the butler's tailcoat by the wall";
    EXPECT_GT(countIn(shot, 50, 270, 110, 150, gold), 0) << "the gold coin of the sale left on the floor";
    // A timed run ends by going to the background, which saves every record.
    for (const char* record : {"user.dat", "item.dat", "shop.dat", "time.dat", "today.dat", "log.dat", "config.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(mDir.file("data/") + record)) << record;
    }
}

TEST_F(ShopRun, TwoRunsOfTheSameLengthGiveTheSamePicture) {
    ASSERT_FALSE(mDir.path().empty());
    Image first = shoot("2.5", "first.png");
    Image second = shoot("2.5", "second.png");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->h, second->h);
    ASSERT_EQ(first->pitch, second->pitch);
    EXPECT_EQ(std::memcmp(first->pixels, second->pixels, static_cast<size_t>(first->pitch) * first->h), 0);
}

TEST_F(ShopRun, ScreenshotThatCannotBeWrittenFailsTheRun) {
    ASSERT_FALSE(mDir.path().empty());
    EXPECT_EQ(runGame({"--headless", "--seconds", "0.1", "--screenshot", mDir.file("missing/demo.png"), "--data-dir",
                       mDir.file("data")}),
              1);
}

TEST_F(ShopRun, ASecondGameOnTheSameDataFolderSaysSoAndLeavesItAlone) {
    ASSERT_FALSE(mDir.path().empty());
    std::filesystem::create_directories(mDir.file("data"));
    const engine::DataFolderLock running(mDir.file("data"));
    ASSERT_TRUE(running.isHeld());
    EXPECT_EQ(runGame({"--headless", "--seconds", "0.1", "--data-dir", mDir.file("data")}), 3);
    for (const auto& entry : std::filesystem::directory_iterator(mDir.file("data"))) {
        EXPECT_EQ(entry.path().filename(), engine::DataFolderLock::kFileName);
    }
}

TEST_F(ShopRun, WithoutAHomeOrADataFolderTheGameSaysSoAndStops) {
    EXPECT_EQ(runGame({"--headless", "--seconds", "0.1"}, {"HOME", "XDG_DATA_HOME"}), 2);
}

} // namespace
