// `tromelia --tour` and `tromelia --autoplay` on an installation with a damaged layout: each ends
// with status 1 and, as its last line, the screen and the node it could not find; neither crashes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "ChildProcess.h"
#include "support/DamagedLayout.h"

namespace {

// Drops the trailing newlines first, so that the last line with text is returned. Without any
// newline left, rfind gives npos, and npos + 1 wraps to 0, which returns the whole text; an empty
// or missing file gives an empty string.
std::string lastLineOf(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

TEST(DamagedLayoutRunTest, TheTourAndTheScriptedPlayerEndWithStatus1NamingTheScreenAndTheNode) {
    using Damage = scene_test::DamagedLayout::Damage;
    struct Case {
        const char* driver;
        scene_test::DamagedLayout::Spec damage;
        std::string lastLine;
    };
    // The expected lines are compared whole. The changed tag 9 comes back as CUpgradeWindow/9,
    // while the cut file costs the whole COpeningLayer.
    const Case cases[] = {
        {"--tour", {"UpgradeWindow.layout", Damage::kTagChanged, 9},
         "tromelia: tour: 25_shop_daily_poster.png: on CBaseScene, CUpgradeWindow/9 is missing"},
        {"--autoplay", {"OpeningLayer.layout", Damage::kCut},
         "autoplay: stopped: waited 600 frames in vain for: tap once the opening's last text is in (on COpeningScene, "
         "COpeningLayer is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        const scene_test::DamagedLayout damaged(c.damage);
        ASSERT_TRUE(damaged.damaged());
        damaged.withTheRest();
        testing_support::TempDirectory work;
        // This list replaces the test's own environment, so the child sees nothing else. The home
        // and temporary folders point into the work folder, and the dummy drivers need no display
        // or sound device.
        const std::vector<std::string> environment = {"TROMELIA_RESOURCES=" + damaged.folder(), "HOME=" + work.path(),
                                                      "TMPDIR=" + work.path(), "SDL_VIDEODRIVER=dummy",
                                                      "SDL_AUDIODRIVER=dummy"};
        const bool tour = std::string(c.driver) == "--tour";
        const std::vector<std::string> words =
            tour ? std::vector<std::string>{TROMELIA_BINARY_DIR "/host/tromelia", "--tour", work.path(), "--scale", "1"}
                 : std::vector<std::string>{TROMELIA_BINARY_DIR "/host/tromelia", "--autoplay", "--headless",
                                            "--data-dir", work.file("data")};
        // runProgram gives -1 for a child that did not start or was ended by a signal, so 1 can
        // only be the program's own exit status.
        EXPECT_EQ(host_test::runProgram(words, &environment, work.file("out.txt"), work.file("err.txt")), 1)
            << "status 1, not a crash";
        EXPECT_EQ(lastLineOf(work.file("err.txt")), c.lastLine);
    }
}

} // namespace
