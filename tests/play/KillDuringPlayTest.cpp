// The desktop executable killed outright (SIGKILL, no chance to save) at random moments while it
// plays in real time, over and over on one data folder. After every kill each record must load as
// the game loads it, with no load error; none may be older than what was saved before the kill;
// and the next start must carry on.
//
// CTest runs a few kills. scripts/kill-soak runs many through the same test by setting
// TROMELIA_KILL_SOAK_KILLS (and TROMELIA_KILL_SOAK_SEED, TROMELIA_KILL_SOAK_MIN_MS and _MAX_MS for
// the earliest and latest moment of a kill, TROMELIA_KILL_SOAK_ARGS for extra options of the
// executable).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../base/TempDirectory.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "save/CSavedata.h"
#include "save/CSavedataBase.h"
#include "save/CSavedataTime.h"
#include "save/CSavedataUser.h"
#include "support/SceneHarness.h"

extern char** environ;

namespace {

const std::string kExecutable = std::string(TROMELIA_BINARY_DIR) + "/host/tromelia";
// Nothing listens there: a login or a load-error report never leaves the machine.
constexpr const char* kNoServer = "http://127.0.0.1:9";

unsigned environmentNumber(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

std::vector<std::string> extraArguments() {
    std::vector<std::string> words;
    std::istringstream text(std::getenv("TROMELIA_KILL_SOAK_ARGS") ? std::getenv("TROMELIA_KILL_SOAK_ARGS") : "");
    for (std::string word; text >> word;) words.push_back(word);
    return words;
}

pid_t startGame(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{kExecutable};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's own lines would bury the test's.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&child, kExecutable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

// The exit status, or -1 when the game did not exit by itself.
int waitForGame(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The records as the game reads them at start.
struct LoadedRecords {
    bool loaded = false;
    std::vector<std::string> loadErrors;
    std::vector<std::string> setAside;
    // Temporaries of a replacement the kill cut short (".user.dat.XXXXXX"): proof that it landed
    // inside a save.
    unsigned temporaries = 0;
    unsigned lastUpdateTime = 0;
    unsigned startDay = 0;
    std::string supportId;
};

LoadedRecords loadAsTheGameDoes(const std::string& folder) {
    LoadedRecords records;
    // Looked at before the load, which clears the temporaries.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".unreadable") != std::string::npos) records.setAside.push_back(name);
        if (name.size() > 1 && name[0] == '.' && name != ".lock") ++records.temporaries;
    }
    engine::FileUtils::resetInstance();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::UserDefault::resetInstance();
    CSavedata::resetSharedSavedata();
    CSavedataBase::setLoadErrorReporter([&records](const char* code) { records.loadErrors.emplace_back(code); });
    records.loaded = CSavedata::sharedSavedata()->doLoad();
    records.lastUpdateTime = SaveTime()->getLastUpdateTime();
    records.startDay = SaveTime()->getStartDay();
    CSavedataBase::setLoadErrorReporter({});
    CSavedata::resetSharedSavedata();
    engine::UserDefault::resetInstance();
    engine::FileUtils::resetInstance();
    return records;
}

TEST(KillDuringPlayTest, EveryKillLeavesRecordsThatLoadAndAreNoOlderThanTheSaveBefore) {
    const unsigned kills = environmentNumber("TROMELIA_KILL_SOAK_KILLS", 4);
    std::mt19937 random(environmentNumber("TROMELIA_KILL_SOAK_SEED", 20261225));
    // The splash stands 2 s before the first scene's entry saves; kills fall before, during and
    // after that save.
    std::uniform_int_distribution<int> killAfterMs(static_cast<int>(environmentNumber("TROMELIA_KILL_SOAK_MIN_MS", 150)),
                                                   static_cast<int>(environmentNumber("TROMELIA_KILL_SOAK_MAX_MS", 3000)));
    testing_support::TempDirectory folder;
    ASSERT_FALSE(folder.path().empty());
    std::vector<std::string> arguments{"--headless", "--data-dir", folder.path(), "--server", kNoServer};
    for (const std::string& word : extraArguments()) arguments.push_back(word);

    unsigned survived = 0;
    unsigned insideASave = 0;
    LoadedRecords before;
    bool saved = false;
    for (unsigned kill = 0; kill < kills; ++kill) {
        const int afterMs = killAfterMs(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(afterMs) + " ms");
        const pid_t game = startGame(arguments);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        ASSERT_EQ(::kill(game, SIGKILL), 0);
        ASSERT_EQ(waitForGame(game), -1) << "the game ended before it was killed";

        const LoadedRecords after = loadAsTheGameDoes(folder.path());
        if (after.temporaries > 0) ++insideASave;
        if (!saved && after.lastUpdateTime == 0) continue;  // killed before its first save ever
        EXPECT_TRUE(after.loaded);
        EXPECT_TRUE(after.loadErrors.empty()) << after.loadErrors.front();
        EXPECT_TRUE(after.setAside.empty()) << after.setAside.front();
        if (saved) {
            EXPECT_GE(after.lastUpdateTime, before.lastUpdateTime) << "a record went back to an older save";
            EXPECT_EQ(after.startDay, before.startDay) << "the game started over";
        }
        if (::testing::Test::HasFailure()) break;
        before = after;
        saved = true;
        ++survived;
    }
    std::cout << "[ kills ] " << survived << " of " << kills << " kills came after a first save, "
              << insideASave << " inside a save; every one left records that load\n";

    // The next start carries on the same game and ends cleanly.
    std::vector<std::string> lastRun = arguments;
    lastRun.insert(lastRun.end(), {"--seconds", "3"});
    const pid_t game = startGame(lastRun);
    ASSERT_GT(game, 0);
    EXPECT_EQ(waitForGame(game), 0);
    const LoadedRecords last = loadAsTheGameDoes(folder.path());
    EXPECT_TRUE(last.loaded);
    EXPECT_TRUE(last.loadErrors.empty());
    EXPECT_TRUE(last.setAside.empty());
    EXPECT_EQ(last.temporaries, 0u) << "a start clears what a killed save left";
    EXPECT_NE(last.lastUpdateTime, 0u) << "the last run saved";
    if (saved) {
        EXPECT_GE(last.lastUpdateTime, before.lastUpdateTime);
        EXPECT_EQ(last.startDay, before.startDay);
    }
}

// A kill inside a save leaves the temporaries of the files it had not yet renamed. Nothing would
// ever remove them, so every such kill would leave more behind; the next start clears them, and
// only them.
TEST(KillDuringPlayTest, TheNextStartClearsTheTemporariesOfASaveCutShortAndNothingElse) {
    scene_test::SceneHarness game;
    const std::string folder = game.dataFolder().path();
    const std::vector<std::string> abandoned = {".user.dat.Ab12Cd", ".time.dat.000000", ".settings.json.Q9w8E7"};
    const std::vector<std::string> others = {".user.dat.bak", ".user.dat.Ab12Cd7", "user.dat.Ab12Cd", ".shop.dat.Ab-2Cd",
                                             "notes.txt"};
    for (const auto& names : {abandoned, others}) {
        for (const std::string& name : names) std::ofstream(folder + "/" + name) << "{\"half\":";
    }
    ASSERT_TRUE(game.launch());
    game.run(3.0f);
    for (const std::string& name : abandoned) EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(folder + "/user.dat")) << "the game saved as usual";
}

} // namespace
