// The desktop executable end to end: options, the headless runner, the demo scene and the screenshot
// through the software renderer, as `scripts/play -- --headless --seconds 3 --screenshot x.png` runs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"

extern char** environ;

namespace {

const std::string kExecutable = std::string(TROMELIA_BINARY_DIR) + "/host/tromelia";

// The exit status of the executable run with these arguments, or -1 when it did not exit normally.
int runGame(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{kExecutable};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, kExecutable.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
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

TEST(DemoRun, HeadlessRunExitsZeroAndDrawsTheDemoIntoThePicture) {
    testing_support::TempDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string picture = dir.file("demo.png");
    ASSERT_EQ(runGame({"--headless", "--seconds", "3", "--screenshot", picture, "--data-dir", dir.file("data")}), 0);

    Image image = loadRgba(picture);
    ASSERT_TRUE(image) << IMG_GetError();
    ASSERT_EQ(image->w, 640);
    ASSERT_EQ(image->h, 960);
    EXPECT_TRUE(same(pixelAt(image.get(), 4, 470), SDL_Color{250, 232, 200, 255})) << "the shop's wall";
    EXPECT_TRUE(same(pixelAt(image.get(), 104, 180), SDL_Color{200, 110, 70, 255})) << "the button's plate";
    EXPECT_TRUE(same(pixelAt(image.get(), 4, 5), SDL_Color{140, 90, 60, 255})) << "the counter under the list";
    // The bouncing coins are somewhere in their band.
    bool gold = false;
    for (float x = 0; x < 320 && !gold; x += 0.5f) {
        for (float y = 240; y < 340 && !gold; y += 0.5f) gold = same(pixelAt(image.get(), x, y), {245, 200, 60, 255});
    }
    EXPECT_TRUE(gold);
}

TEST(DemoRun, ScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::TempDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    EXPECT_EQ(runGame({"--headless", "--seconds", "0.1", "--screenshot", dir.file("missing/demo.png"), "--data-dir",
                       dir.file("data")}),
              1);
}

} // namespace
