// The desktop executable, driven by the scripted player (`--autoplay --headless`), killed outright
// (SIGKILL, no chance to save) at random moments and started again with `--autoplay` on the same
// data folder, over and over. After every kill each record must load as the game loads it, with no
// load error; none may be older than what was saved before the kill; the next start must say it
// continues the game and carry it on, further over the kills. A game played to its end makes way
// for a new one in a fresh folder.
//
// CTest runs a few kills. scripts/kill-soak runs many through the same test by setting
// TROMELIA_KILL_SOAK_KILLS (and TROMELIA_KILL_SOAK_SEED, TROMELIA_KILL_SOAK_MIN_MS and _MAX_MS for
// the earliest and latest moment of a kill after a start, TROMELIA_KILL_SOAK_ARGS for extra
// options of the executable).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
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
#include "save/CSavedataLog.h"
#include "save/CSavedataTime.h"
#include "save/CSavedataUser.h"
#include "support/SceneHarness.h"

extern char** environ;

namespace {

const std::string kExecutable = std::string(TROMELIA_BINARY_DIR) + "/host/tromelia";
constexpr const char* kContinuing = "autoplay: continuing the game kept in ";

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

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The game's standard output and error go to files: its lines would bury the test's, and the test
// reads what the game said after it is gone.
pid_t startGame(const std::vector<std::string>& arguments, const std::string& outputPath,
                const std::string& errorPath) {
    std::vector<std::string> words{kExecutable};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
    unsigned storyProgress = 0;
    // The lifetime statistics only ever grow in play: a smaller one is an older save.
    std::array<unsigned, 11> counters{};

    bool saved() const { return lastUpdateTime != 0; }
    unsigned long long progress() const {
        return std::accumulate(counters.begin(), counters.end(), 0ull) + storyProgress;
    }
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
    records.storyProgress = SaveUser()->getStoryProgress();
    const CSavedataLog* log = SaveLog();
    records.counters = {log->getSells(),        log->getSellCount(),  log->getVisitorCount(), log->getCallCount(),
                        log->getFeverCount(),   log->getQuestCount(), log->getMissionCount(), log->getSoldierCount(),
                        log->getSoldierCost(),  log->getAdviserSells(), log->getAdviserPocketMoney()};
    CSavedataBase::setLoadErrorReporter({});
    CSavedata::resetSharedSavedata();
    engine::UserDefault::resetInstance();
    engine::FileUtils::resetInstance();
    return records;
}

// What `after` breaks of what a start on `before` must keep; "" when nothing.
std::string faultOfRecords(const LoadedRecords& before, const LoadedRecords& after) {
    if (!after.loaded) return "the records did not load";
    if (!after.loadErrors.empty()) return "load error " + after.loadErrors.front();
    if (!after.setAside.empty()) return after.setAside.front() + " was set aside";
    if (!before.saved()) return "";
    if (!after.saved()) return "the game's saves are gone";
    if (after.lastUpdateTime < before.lastUpdateTime) return "the time record went back to an older save";
    if (after.startDay != before.startDay) return "the game started over";
    if (after.storyProgress < before.storyProgress) return "the story went back";
    for (size_t i = 0; i < after.counters.size(); ++i) {
        if (after.counters[i] < before.counters[i]) return "log counter " + std::to_string(i) + " went back";
    }
    return "";
}

// Starts on one folder after another, each killed at a random moment unless it ends first.
class KillSeries {
public:
    KillSeries(const std::string& scratch, std::vector<std::string> extra) : mScratch(scratch), mExtra(std::move(extra)) {}

    // One start on the current game. Once the game is done with (played to its end, or stopped)
    // the next start belongs in a new folder.
    void playOn(std::mt19937& random, std::uniform_int_distribution<int>& killAfterMs) {
        if (!mFolder) {
            mFolder = std::make_unique<testing_support::TempDirectory>();
            mRecords = {};
            ++games;
        }
        const LoadedRecords before = mRecords;
        std::vector<std::string> arguments{"--autoplay", "--headless", "--data-dir", mFolder->path()};
        arguments.insert(arguments.end(), mExtra.begin(), mExtra.end());
        const int afterMs = killAfterMs(random);
        const pid_t game = startGame(arguments, mScratch + "/out.txt", mScratch + "/err.txt");
        ASSERT_GT(game, 0);
        ++starts;
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        EXPECT_EQ(::kill(game, SIGKILL), 0);
        const int status = waitForGame(game);
        const bool continued = before.saved();
        SCOPED_TRACE("start " + std::to_string(starts) + (continued ? ", continued," : ", a new game,") +
                     (status < 0 ? " killed after " + std::to_string(afterMs) + " ms" : " ended by itself"));
        // A kill in the first milliseconds may come before the start had anything to say.
        const std::string said = readFile(mScratch + "/out.txt");
        if (status >= 0 || !said.empty()) {
            EXPECT_EQ(said.find(kContinuing + mFolder->path() + "\n") != std::string::npos, continued)
                << "a start says it continues the game a folder holds, and only then";
        }

        mRecords = loadAsTheGameDoes(mFolder->path());
        const std::string fault = faultOfRecords(before, mRecords);
        EXPECT_EQ(fault, "");
        if (status < 0 && fault.empty()) {
            ++kills;
            if (mRecords.temporaries > 0) ++insideASave;
        }
        if (continued) {
            ++continuedStarts;
            if (status <= 0 && fault.empty()) progressWhenContinued += mRecords.progress() - before.progress();
        }
        if (status > 0) {
            const std::string stop = readFile(mScratch + "/err.txt");
            // A game under way opens on the shop floor, where the scripted player, who plays a game
            // from its start, cannot yet take it over.
            if (continued && before.storyProgress > 0) {
                ++notTakenOver;
                lastStop = stop;
            } else {
                ADD_FAILURE() << "the scripted player stopped: " << stop;
            }
        }
        // The last game stays for the next start.
        if (status >= 0) mLastFolder = std::move(mFolder);
    }

    // The folder of the game the last start played on.
    const std::string& folder() const { return (mFolder ? mFolder : mLastFolder)->path(); }
    const LoadedRecords& lastRecords() const { return mRecords; }

    unsigned starts = 0;
    unsigned kills = 0;
    unsigned games = 0;
    unsigned insideASave = 0;
    unsigned continuedStarts = 0;
    // Continued starts on a game under way that the scripted player could not take over.
    unsigned notTakenOver = 0;
    unsigned long long progressWhenContinued = 0;
    std::string lastStop;

private:
    std::string mScratch;
    std::vector<std::string> mExtra;
    std::unique_ptr<testing_support::TempDirectory> mFolder;
    std::unique_ptr<testing_support::TempDirectory> mLastFolder;
    LoadedRecords mRecords;
};

TEST(KillDuringPlayTest, KilledAtRandomWhileTheScriptedPlayerPlaysTheGameLoadsAndContinuesEveryTime) {
    const unsigned kills = environmentNumber("TROMELIA_KILL_SOAK_KILLS", 4);
    std::mt19937 random(environmentNumber("TROMELIA_KILL_SOAK_SEED", 20261225));
    // A whole scripted game takes about a second headless; its first save comes after the splash,
    // in the first tens of milliseconds.
    std::uniform_int_distribution<int> killAfterMs(static_cast<int>(environmentNumber("TROMELIA_KILL_SOAK_MIN_MS", 20)),
                                                   static_cast<int>(environmentNumber("TROMELIA_KILL_SOAK_MAX_MS", 1200)));
    testing_support::TempDirectory scratch;
    ASSERT_FALSE(scratch.path().empty());
    std::vector<std::string> extra{"--server", CDeterministicRun::kNoServer};
    for (const std::string& word : extraArguments()) extra.push_back(word);

    KillSeries series(scratch.path(), extra);
    const auto began = std::chrono::steady_clock::now();
    // Bounded, should the game end by itself before every kill.
    const unsigned maximumStarts = 4 * kills + 8;
    while (series.kills < kills && series.starts < maximumStarts && !::testing::Test::HasFailure()) {
        series.playOn(random, killAfterMs);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "[ kills ] " << series.kills << " kills survived in " << series.starts << " starts over "
              << series.games << " games, " << series.insideASave << " inside a save; " << series.continuedStarts
              << " starts continued a game (" << series.notTakenOver << " under way not taken over); "
              << static_cast<int>(1000 * seconds / std::max(series.kills, 1u)) << " ms a kill\n";
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(series.kills, kills) << "the game ended by itself before most kills";

    // The next start without the scripted player carries on the same game and ends cleanly.
    const LoadedRecords before = series.lastRecords();
    const pid_t game = startGame({"--headless", "--data-dir", series.folder(), "--server", CDeterministicRun::kNoServer, "--seconds", "3"},
                                 scratch.path() + "/out.txt", scratch.path() + "/err.txt");
    ASSERT_GT(game, 0);
    EXPECT_EQ(waitForGame(game), 0);
    const LoadedRecords last = loadAsTheGameDoes(series.folder());
    EXPECT_EQ(faultOfRecords(before, last), "");
    EXPECT_EQ(last.temporaries, 0u) << "a start clears what a killed save left";
    EXPECT_TRUE(last.saved()) << "the last run saved";

    // The player takes over whatever a kill left: a game under way is played on, never given up.
    EXPECT_EQ(series.notTakenOver, 0u) << "the scripted player gave up games under way; it said: " << series.lastStop;
    EXPECT_GT(series.progressWhenContinued, 0u) << "the continued games got no further";
}

// A kill inside a save leaves the temporaries of the files it had not yet renamed. Nothing would
// ever remove them, so every such kill would leave more behind; the next start clears them, and
// only them.
TEST(KillDuringPlayTest, TheNextStartClearsTheTemporariesOfASaveCutShortAndNothingElse) {
    scene_test::SceneHarness game;
    const std::string folder = game.dataFolder().path();
    // The last is a journal's temporary: a batch killed while committing it.
    const std::vector<std::string> abandoned = {".user.dat.Ab12Cd", ".time.dat.000000", ".settings.json.Q9w8E7",
                                                "..replacing.Zz9988"};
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
