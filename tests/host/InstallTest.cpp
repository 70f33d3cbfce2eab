// `cmake --install` of the build into a fresh prefix: the game, its resources, its menu entry and
// its icon land where a desktop looks for them, and the installed game starts from there.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"

extern char** environ;

namespace {

int run(const std::vector<std::string>& words) {
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (auto& word : copy) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string textOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Install, PutsTheGameItsResourcesMenuEntryAndIconInThePrefixAndTheGameStartsFromThere) {
    testing_support::TempDirectory prefix;
    ASSERT_FALSE(prefix.path().empty());
    ASSERT_EQ(run({TROMELIA_CMAKE, "--install", TROMELIA_BINARY_DIR, "--prefix", prefix.path()}), 0);

    EXPECT_TRUE(std::filesystem::exists(prefix.file("bin/tromelia")));
    for (const char* resource : {"bgAtlas.plist", "shopAtlas.png", "TalkWindow.layout", "item_list.csv", "bgm_shop.ogg"}) {
        EXPECT_TRUE(std::filesystem::exists(prefix.file("share/tromelia/") + resource)) << resource;
    }
    const std::string entry = textOf(prefix.file("share/applications/tromelia.desktop"));
    EXPECT_NE(entry.find("\nExec=tromelia\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=tromelia\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(prefix.file("share/icons/hicolor/128x128/apps/tromelia.png")));

    EXPECT_EQ(run({prefix.file("bin/tromelia"), "--headless", "--seconds", "2.6", "--screenshot",
                   prefix.file("shot.png"), "--data-dir", prefix.file("saves")}),
              0);
    EXPECT_TRUE(std::filesystem::exists(prefix.file("shot.png")));
    EXPECT_TRUE(std::filesystem::exists(prefix.file("saves/user.dat")));
}

} // namespace
