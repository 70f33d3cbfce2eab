// `cmake --install` of the build into a fresh prefix: the game, its resources, its menu entry and
// its icon land where a desktop looks for them, and the installed game starts from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "ChildProcess.h"

namespace {

using host_test::runProgram;

// Two programs run in turn, and both must end with status 0: CMake's install step, then the binary
// it put in the temporary prefix. Between the two runs the test looks at the tree on disk and
// reads the menu entry back through textOf. The order matters, since the later checks look at what
// the install wrote.
std::string textOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    // A file that did not open adds nothing, so a missing menu entry reads as "" and the searches
    // in it fail.
    text << in.rdbuf();
    return text.str();
}

TEST(Install, PutsTheGameItsResourcesMenuEntryAndIconInThePrefixAndTheGameStartsFromThere) {
    testing_support::TempDirectory prefix;
    ASSERT_FALSE(prefix.path().empty());
    ASSERT_EQ(runProgram({TROMELIA_CMAKE, "--install", TROMELIA_BINARY_DIR, "--prefix", prefix.path()}), 0);

    EXPECT_TRUE(std::filesystem::exists(prefix.file("bin/tromelia")));
    for (const char* resource : {"bgAtlas.plist", "shopAtlas.png", "TalkWindow.layout", "item_list.csv", "bgm_shop.ogg"}) {
        EXPECT_TRUE(std::filesystem::exists(prefix.file("share/tromelia/") + resource)) << resource;
    }
    const std::string entry = textOf(prefix.file("share/applications/tromelia.desktop"));
    // The line breaks on both sides make this a whole-line match: an Exec line with arguments
    // after the path would not pass.
    EXPECT_NE(entry.find("\nExec=" + prefix.file("bin/tromelia") + "\n"), std::string::npos)
        << "the installed executable by its full path:\n" << entry;
    EXPECT_NE(entry.find("\nIcon=tromelia\n"), std::string::npos);
    for (const char* side : {"16", "24", "32", "48", "64", "128", "256"}) {
        EXPECT_TRUE(std::filesystem::exists(prefix.file(std::string("share/icons/hicolor/") + side + "x" + side +
                                                        "/apps/tromelia.png")))
            << side;
    }

    // The data folder lies in the temporary prefix, so the user.dat looked for below is not one
    // from an earlier run.
    EXPECT_EQ(runProgram({prefix.file("bin/tromelia"), "--headless", "--seconds", "2.6", "--screenshot",
                   prefix.file("shot.png"), "--data-dir", prefix.file("saves")}),
              0);
    EXPECT_TRUE(std::filesystem::exists(prefix.file("shot.png")));
    EXPECT_TRUE(std::filesystem::exists(prefix.file("saves/user.dat")));
}

} // namespace
