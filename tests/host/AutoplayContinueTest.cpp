// `tromelia --headless --autoplay --data-dir DIR` on a folder that may already hold a game: a game
// kept there is continued, with the clock never set back behind the moment it was last updated
// nor started before the scripted game's own morning; anything else is a new game.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "../base/TempDirectory.h"
#include "ChildProcess.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/base/UserDefault.h"
#include "save/CSavedataTime.h"

namespace {

// The scripted game's morning, 2026-06-15 12:00 UTC.
constexpr int64_t kScriptedStart = 1781524800;
constexpr int64_t kDay = 24 * 3600;

// The folder's time record as the game reads it; `lastUpdate` 0 leaves it unwritten.
class KeptGame {
public:
    explicit KeptGame(const std::string& folder) {
        engine::FileUtils::resetInstance();
        engine::UserDefault::resetInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder);
    }
    ~KeptGame() {
        engine::UserDefault::resetInstance();
        engine::FileUtils::resetInstance();
    }
    static void keepTime(const std::string& folder, int64_t lastUpdate) {
        const KeptGame game(folder);
        const engine::RefPtr<CSavedataTime> time(CSavedataTime::create());
        time->setLastUpdateTime(static_cast<unsigned>(lastUpdate));
        time->setStartDay(static_cast<unsigned>(lastUpdate / kDay));
        ASSERT_TRUE(time->doSave());
    }
    static int64_t lastUpdateTime(const std::string& folder) {
        const KeptGame game(folder);
        const engine::RefPtr<CSavedataTime> time(CSavedataTime::create());
        time->doLoad();
        return time->getLastUpdateTime();
    }
};

struct FolderCase {
    const char* name;
    // What the folder holds before the run: nothing at all (no folder), only the lock a run
    // killed before its first save leaves, or a game last updated at `keptUpdate`.
    bool exists;
    int64_t keptUpdate;
    bool continued;
    // The game's last update after the run is at least this.
    int64_t earliestUpdateAfter;
};

void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.name; }

class AutoplayContinueTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AutoplayContinueTest, AKeptGameIsContinuedWithoutSettingItsClockBack) {
    const FolderCase& folderCase = GetParam();
    testing_support::TempDirectory scratch;
    const std::string folder = scratch.file("data");
    if (folderCase.exists) {
        ASSERT_TRUE(std::filesystem::create_directories(folder));
        std::ofstream(folder + "/.lock");
    }
    if (folderCase.keptUpdate != 0) KeptGame::keepTime(folder, folderCase.keptUpdate);

    const std::string output = scratch.file("out.txt");
    // Half a minute of play is enough to see where the game starts from; the run then ends through
    // the background sequence, which saves.
    const int status = host_test::runProgram({TROMELIA_BINARY_DIR "/host/tromelia", "--headless", "--autoplay",
                                              "--seconds", "30", "--data-dir", folder, "--server",
                                              "http://127.0.0.1:9"},
                                             nullptr, output);
    EXPECT_EQ(status, 0);
    std::ifstream said(output);
    const std::string text((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("autoplay: continuing the game kept in " + folder + "\n") != std::string::npos,
              folderCase.continued)
        << text.substr(0, 200);
    EXPECT_GE(KeptGame::lastUpdateTime(folder), folderCase.earliestUpdateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, AutoplayContinueTest,
    ::testing::Values(FolderCase{"Missing", false, 0, false, kScriptedStart},
                      FolderCase{"OnlyALock", true, 0, false, kScriptedStart},
                      FolderCase{"GameFromBeforeTheScriptedMorning", true, kScriptedStart - 30 * kDay, true,
                                 kScriptedStart},
                      FolderCase{"GameFromAMonthLater", true, kScriptedStart + 30 * kDay, true,
                                 kScriptedStart + 30 * kDay}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

} // namespace
