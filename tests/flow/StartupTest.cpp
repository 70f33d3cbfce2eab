// Start-up and the lifecycle of the whole application, driven like the executable drives it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/LabelTTF.h"
#include "engine/services/NullAudioBackend.h"
#include "flow/CSceneFlow.h"
#include "platform/CRecordingHost.h"
#include "root/CGameApplication.h"
#include "root/CSplashScene.h"
#include "rules/CSavedataUtility.h"
#include "shop/ShopScreens.h"
#include "story/StoryScreens.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

namespace {

using Kind = engine::NullAudioBackend::Call::Kind;

// Counts the recorded calls that start with the prefix. Passing 0 to rfind lets it match at the
// very start only, so the arguments after a call's name don't matter, and "removeNotification 1"
// doesn't count "removeAllNotifications".
size_t count(const std::vector<std::string>& calls, const std::string& prefix) {
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

// Counts over everything the audio backend has recorded so far, not since the last look, so
// callers compare with a running total.
size_t audioCalls(const scene_test::SceneHarness& game, Kind kind) {
    const auto& calls = game.audio().calls();
    return std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.kind == kind; });
}

class StartupTest : public ::testing::Test {
protected:
    scene_test::SceneHarness game;
};

TEST_F(StartupTest, ANewGameShowsTheSplashForTwoSecondsThenFadesToTheOpening) {
    ASSERT_TRUE(game.launch());
    ASSERT_NE(dynamic_cast<CSplashScene*>(game.runningScene()), nullptr);
    EXPECT_NE(game.find("splashPicture"), nullptr) << "the title picture";
    auto* title = dynamic_cast<engine::LabelTTF*>(game.find("splashTitle"));
    ASSERT_NE(title, nullptr) << "the game's name";
    EXPECT_EQ(title->getString(), "トロメリア");
    // The two runs stop 0.05 s either side of the 2 s mark: 1.95 s leaves the splash up, 2.05 s is
    // past it. The margin absorbs the length of a frame.
    game.run(1.95f);
    EXPECT_NE(dynamic_cast<CSplashScene*>(game.runningScene()), nullptr) << "still the splash just before 2 s";
    EXPECT_EQ(CSceneFlow::lastStep(), nullptr);
    game.run(0.1f);
    // Steps are compared by address, so this asks for that very step object, not one with equal
    // contents. The step is already recorded while the fade still runs.
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kOpening);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition()) << "a fade";
    game.run(0.5f);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition()) << "the fade lasts 0.5 s";
    EXPECT_EQ(dynamic_cast<CSplashScene*>(game.runningScene()), nullptr);
    game.run(3);
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kOpening) << "the splash moves on once";
}

TEST_F(StartupTest, NothingIsWrittenBeforeTheLoadAndQuittingSavesWhatRestartingLoads) {
    ASSERT_TRUE(game.launch());
    // The splash's entry comes before the load; only the server identity is stored by then.
    for (const std::string& file : game.dataFiles()) EXPECT_EQ(file, "settings.json");
    // 2 s of splash and 0.5 s of fade, plus a margin, so the opening is up before the records are
    // changed.
    game.run(2.6f);
    // Progress above the new game's is what sends the restarted game to the shop instead of the
    // opening.
    WriteUser()->setStoryProgress(1);
    WriteUser()->setMoney(1234);
    // The test calls no save itself; going to the background has to write the records.
    game.toBackground();
    const std::vector<std::string> files = game.dataFiles();
    // Checks that each record is present; other files may lie beside them.
    for (const char* record : {"user.dat", "item.dat", "shop.dat", "time.dat", "today.dat", "log.dat", "config.dat"}) {
        EXPECT_NE(std::count(files.begin(), files.end(), record), 0) << record;
    }

    ASSERT_TRUE(game.restart());
    // Just past the splash is enough, as the step is recorded when the fade begins, not when it
    // ends.
    game.run(2.1f);
    EXPECT_EQ(SaveUser()->getMoney(), 1234u);
    EXPECT_EQ(CSceneFlow::lastStep(), &shop_steps::kFromSplash) << "a game under way goes to the shop";
}

TEST_F(StartupTest, LaunchClearsTheNoticesAndTheFirstForegroundOnlyRestartsTheFrames) {
    ASSERT_TRUE(game.launch());
    EXPECT_EQ(count(game.host().calls, "removeAllNotifications"), 1u);
    game.run(2.6f);
    // Stopped by hand rather than through toBackground, so the application has not seen a
    // background yet and this foreground counts as the first one.
    engine::Director::getInstance()->stopAnimation();
    // Taken after launch, so the removal done there is already in the number and any call added by
    // the foreground would show.
    const size_t callsBefore = game.host().calls.size();
    game.toForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(game.host().calls.size(), callsBefore) << "no notice removed";
    EXPECT_EQ(audioCalls(game, Kind::ResumeMusic), 0u);
    EXPECT_FALSE(game.application().hasEnteredBackground());
}

TEST_F(StartupTest, EachBackgroundAndForegroundRunsItsWholeSequence) {
    ASSERT_TRUE(game.launch());
    game.run(2.6f);
    // The second round shows that the sequence can repeat: all counts are running totals, so each
    // must equal the round number, 1 and then 2. A step skipped or run twice in either round
    // breaks the match.
    for (int round = 1; round <= 2; ++round) {
        game.toBackground();
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        EXPECT_EQ(audioCalls(game, Kind::PauseMusic), static_cast<size_t>(round));
        EXPECT_EQ(audioCalls(game, Kind::PauseAllEffects), static_cast<size_t>(round));
        EXPECT_EQ(count(game.host().calls, "setSharedValue convert"), static_cast<size_t>(round)) << "the summary";
        EXPECT_TRUE(game.application().hasEnteredBackground());

        game.toForeground();
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
        EXPECT_EQ(audioCalls(game, Kind::ResumeMusic), static_cast<size_t>(round));
        EXPECT_EQ(audioCalls(game, Kind::ResumeAllEffects), static_cast<size_t>(round));
        EXPECT_EQ(count(game.host().calls, "removeNotification 1"), static_cast<size_t>(round));
        EXPECT_EQ(count(game.host().calls, "removeNotification 2"), static_cast<size_t>(round));
        game.step();
    }
}

} // namespace
