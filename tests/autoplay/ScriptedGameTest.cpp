// The scripted player plays a fresh game from the splash, taps and typing only, and the records it
// leaves behind are compared with the checked-in expectation. A change to the game's course shows
// here as a difference: look at it, and when it is meant, accept it with
//   TROMELIA_ACCEPT_AUTOPLAY=1 ctest --preset release -R ScriptedGame
// (or scripts/accept-autoplay), which rewrites tests/autoplay/expected_records.json.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "autoplay/CAutoplaySession.h"
#include "autoplay/CNewGameMoves.h"
#include "autoplay/CRecordsSnapshot.h"
#include "autoplay/CScriptedPlayer.h"
#include "engine/core/Director.h"
#include "root/CGameApplication.h"
#include "save/CSavedata.h"
#include "support/SceneHarness.h"

namespace {

const char* const kExpectationPath = TROMELIA_SOURCE_DIR "/tests/autoplay/expected_records.json";

// Far more than a game takes: a player stuck on a screen ends the run instead of hanging it.
// (A whole game is some two hours of frames.)
constexpr int kFrameLimit = 60 * 60 * 60 * 4;

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays until the player is done; the number of frames it took.
int play(scene_test::SceneHarness& game, CScriptedPlayer& player) {
    int frames = 0;
    while (!player.isFinished() && frames < kFrameLimit) {
        game.step();
        player.update();
        ++frames;
    }
    return frames;
}

TEST(ScriptedGameTest, APlayerWhoOnlyTapsAndTypesEndsInTheExpectedState) {
    scene_test::SceneHarness game;
    // Launched as the executable's loop launches it, with no frame before the player's first look,
    // so that `tromelia --autoplay` plays this very game.
    ASSERT_TRUE(game.application().applicationDidFinishLaunching());
    CScriptedPlayer player(game.application());
    const int frames = play(game, player);
    ASSERT_FALSE(player.hasFailed()) << player.failure() << " after " << player.movesMade().size() << " moves";
    ASSERT_TRUE(player.isFinished()) << "still playing after " << frames << " frames";
    EXPECT_EQ(game.errors(), std::vector<std::string>{});

    const std::string actual = CRecordsSnapshot::toText(CRecordsSnapshot::takeFromDataFolder());
    if (const char* accept = std::getenv("TROMELIA_ACCEPT_AUTOPLAY"); accept && std::string(accept) == "1") {
        std::ofstream(kExpectationPath, std::ios::binary) << actual;
        GTEST_SKIP() << "expectation rewritten: " << kExpectationPath;
    }
    const auto expected = nlohmann::json::parse(readFile(kExpectationPath), nullptr, false);
    ASSERT_FALSE(expected.is_discarded()) << kExpectationPath << " is not JSON";
    EXPECT_EQ(nlohmann::json::diff(expected, CRecordsSnapshot::takeFromDataFolder()), nlohmann::json::array())
        << "the game took another course (above: what changed from the expectation); if that is meant, "
           "accept it with TROMELIA_ACCEPT_AUTOPLAY=1";
}

// What a new game's first minutes leave: the records, the moves made, the frames the game played.
struct Opening {
    std::string records;
    std::vector<std::string> moves;
    unsigned long frames = 0;
    int unfinishedSteps = 0;
};

// The splash, the opening, the naming and the first story, then the game left. Stepped one step at a
// time, the player is shown every step, those that leave their frame unfinished (a scene being
// built) among them; else only whole frames.
Opening playTheOpening(bool everyStep) {
    Opening opening;
    scene_test::SceneHarness game;
    if (!game.application().applicationDidFinishLaunching()) return opening;
    CScriptedPlayer player(game.application(), [](std::vector<CPlayMove>& moves, CFinger& finger, CGameApplication&) {
        CNewGameMoves::append(moves, finger);
    });
    auto* director = engine::Director::getInstance();
    for (int step = 0; step < kFrameLimit && !player.isFinished(); ++step) {
        if (everyStep) {
            director->step(scene_test::SceneHarness::kFrameSeconds);
            opening.unfinishedSteps += director->isFrameUnfinished() ? 1 : 0;
            CSavedata::sharedSavedata()->finishWrites();
        } else {
            game.step();
        }
        player.update();
    }
    EXPECT_TRUE(player.isFinished() && !player.hasFailed()) << player.failure();
    opening.records = CRecordsSnapshot::toText(CRecordsSnapshot::takeFromDataFolder());
    opening.moves = player.movesMade();
    opening.frames = director->getTotalFrames();
    return opening;
}

TEST(ScriptedGameTest, FramesLeftUnfinishedWhileScenesAreBuiltAreNoFramesOfPlay) {
    const Opening whole = playTheOpening(false);
    const Opening stepByStep = playTheOpening(true);
    EXPECT_GT(stepByStep.unfinishedSteps, 0) << "every new scene of the opening takes longer than a frame's budget";
    EXPECT_EQ(stepByStep.frames, whole.frames);
    EXPECT_EQ(stepByStep.moves, whole.moves);
    EXPECT_EQ(stepByStep.records, whole.records);
}

} // namespace
