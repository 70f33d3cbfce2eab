// The stories after a repayment: the shop's name and the next amount in their lines, the treasure
// rising into view with its line, the tune, and the way back to the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoryPlay.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/NullAudioBackend.h"
#include "flow/CSceneFlow.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "shop/CShopScene.h"
#include "shop/ShopScreens.h"
#include "story/CStoryLayer.h"
#include "story/CStoryScene.h"
#include "story/StoryScreens.h"
#include "story/StoryScript.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"
#include "support/ScreenRects.h"
#include "support/TextTables.h"
#include "support/WrappedText.h"

namespace {

using story_play::running;
using story_play::settle;

// Plays stories tap by tap and checks their lines, treasure, tune, clicks and the return to the
// shop. startAt() brings a game to a chosen stage; repay() then pays through the rules and hands
// the resulting story number to the flow, while some tests go to a story directly and pay nothing.
// A story shows its first line by itself, each tap brings the next, and the tap after the last
// line leaves. Sounds are read from the recorded audio calls, and changes of scene from the flow's
// last step.
class StorySceneTest : public ::testing::Test {
protected:
    // A game under way at this stage, on the shop floor after the splash.
    void startAt(unsigned progress, unsigned money) {
        ASSERT_TRUE(game.launch());
        game.run(2.05f);
        WriteUser()->setStoryProgress(progress);
        WriteUser()->setMoney(money);
        WriteUser()->setName("まんぷく堂");
        // Lets any change of scene still under way finish, so the test's own step starts from a
        // scene at rest.
        settle(game);
    }
    // What the butler's window does when the player repays: the rules pay, the story plays.
    CStoryLayer* repay() {
        unsigned storyNo = 0;
        // repay() fills in storyNo, which the flow needs next. EXPECT_ is used because ASSERT_
        // does not compile in a function that returns a value.
        EXPECT_EQ(Savedata()->story().repay(storyNo), nPurchaseResult::kDone);
        EXPECT_TRUE(CSceneFlow::go(story_steps::kStory, storyNo));
        settle(game);
        auto* scene = running<CStoryScene>(game);
        // Null when the story is not on stage; callers assert on it before using the layer.
        return scene ? scene->getLayer() : nullptr;
    }
    std::string tapForLine(CStoryLayer* layer) {
        // Reads the text with no further time run, so callers that watch an animation or count
        // clicks add their own wait.
        game.tapAt({160, 300});
        return layer->getText()->getString();
    }
    std::string lastTune() const {
        // Searched from the newest call back, passing over effects, so later clicks do not hide
        // the tune; empty when no music was played.
        for (auto call = game.audio().calls().rbegin(); call != game.audio().calls().rend(); ++call) {
            if (call->kind == engine::NullAudioBackend::Call::Kind::PlayMusic) return call->name;
        }
        return "";
    }
    // Counts since the harness began recording, so a test that starts late compares two readings.
    size_t clicks() const {
        const auto& calls = game.audio().calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto& call) {
            return call.kind == engine::NullAudioBackend::Call::Kind::PlayEffect &&
                   call.name.find("se_click") != std::string::npos;
        });
    }

    scene_test::SceneHarness game;
};

TEST_F(StorySceneTest, ARepaymentPlaysItsStoryWithTheNextAmountAndTheTreasureRisesWithItsLine) {
    startAt(2, 12000);
    CStoryLayer* layer = repay();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(game.errors(), std::vector<std::string>{});
    EXPECT_EQ(layer->getStoryNo(), 2u);
    // The repayment at stage 2 takes 10000 of the 12000 G.
    EXPECT_EQ(SaveUser()->getMoney(), 2000u);
    EXPECT_NE(lastTune().find("bgm_story_1"), std::string::npos) << lastTune();
    engine::Sprite* treasure = layer->getSpItem();
    EXPECT_EQ(treasure->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("spitem_02.png"));
    EXPECT_EQ(treasure->getOpacity(), 0) << "hidden while line 1 shows";
    // The resting place, read while the treasure is still hidden; the next tap moves it down
    // before it rises.
    const engine::Vec2 standing = treasure->getPosition();

    EXPECT_NE(tapForLine(layer).find("「太陽のゲタ」"), std::string::npos);
    EXPECT_LT(treasure->getPosition().y, standing.y) << "it starts below its place";
    // Time for the rise and the fade-in to finish.
    game.run(0.35f);
    EXPECT_EQ(treasure->getOpacity(), 255);
    EXPECT_FLOAT_EQ(treasure->getPosition().y, standing.y);

    std::string line;
    // At a reader's pace: two clicks within a tenth of a second would be one sound.
    for (int tap = 3; tap <= 6; ++tap) {
        line = tapForLine(layer);
        game.run(0.15f);
    }
    // The mark in the script must have given way to the amount of the next repayment.
    EXPECT_EQ(line.find("<norm>"), std::string::npos);
    EXPECT_NE(line.find("30000G"), std::string::npos) << "the third repayment comes next: " << line;
    EXPECT_FLOAT_EQ(treasure->getPosition().y, standing.y) << "later taps leave it in place";
    EXPECT_EQ(clicks(), 5u) << "every tap clicks";

    // The story has six lines, so the sixth tap finds none left and leaves.
    game.tapAt({160, 300});
    EXPECT_EQ(CSceneFlow::lastStep(), &shop_steps::kAfterStory);
    EXPECT_EQ(clicks(), 6u) << "the tap that leaves too";
    game.run(0.3f);
    EXPECT_EQ(running<CStoryScene>(game), nullptr);
}

TEST_F(StorySceneTest, TheLastRepaymentPlaysItsOwnTuneAndNamesTheShopNearTheEnd) {
    startAt(6, 1000000);
    CStoryLayer* layer = repay();
    ASSERT_NE(layer, nullptr);
    // The repayment at stage 6 raises the progress by one.
    EXPECT_EQ(SaveUser()->getStoryProgress(), 7u);
    EXPECT_NE(lastTune().find("bgm_story_2"), std::string::npos) << lastTune();
    std::string line;
    for (int tap = 2; tap <= 11; ++tap) line = tapForLine(layer);
    EXPECT_NE(line.find("まんぷく堂"), std::string::npos) << line;
    tapForLine(layer);
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kStory) << "twelve lines";
    game.tapAt({160, 300});
    EXPECT_EQ(CSceneFlow::lastStep(), &shop_steps::kAfterStory);
}

// A quick double tap on the last line lands twice in one frame: the way back to the shop is asked
// for once, so the shop moves in over the story instead of a second shop cutting the first short.
TEST_F(StorySceneTest, TwoTapsInOneFrameOnTheLastLineLeaveForTheShopOnce) {
    startAt(2, 12000);
    CStoryLayer* layer = repay();
    ASSERT_NE(layer, nullptr);
    // Holds a reference of its own, because the shop replaces the story and isRunning() is still
    // asked of it afterwards.
    const engine::RefPtr<engine::Scene> story(game.runningScene());
    const size_t lines = getStories()[2].size();
    // Starts at 1 for the line already shown: with n lines, n - 1 taps stop on the last one
    // without leaving.
    for (size_t line = 1; line < lines; ++line) {
        tapForLine(layer);
        game.run(0.15f);
    }
    ASSERT_EQ(CSceneFlow::lastStep(), &story_steps::kStory) << "still on the last line";
    const size_t clicksBefore = clicks();
    ASSERT_TRUE(game.doubleTap("mpText"));
    // A single frame, so that the checks below look at the transition while it runs.
    game.step();
    EXPECT_EQ(CSceneFlow::lastStep(), &shop_steps::kAfterStory);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
    // Both scenes run during a transition. If a second change had cut the first short, the story
    // would already have been stopped here.
    EXPECT_TRUE(story->isRunning()) << "the story stays under the shop moving in";
    EXPECT_EQ(clicks(), clicksBefore + 1) << "the second tap finds the story over";
    settle(game);
    EXPECT_FALSE(story->isRunning());
    EXPECT_NE(dynamic_cast<CShopScene*>(game.runningScene()), nullptr);
}

TEST_F(StorySceneTest, TheArrowComesWithTheFirstLineAndBlinksBetweenItsTwoPictures) {
    startAt(1, 1000);
    ASSERT_TRUE(CSceneFlow::go(story_steps::kStory, 1));
    // One frame and not settle(), to catch the arrow while the scene is still moving in.
    game.step();
    auto* scene = running<CStoryScene>(game);
    ASSERT_NE(scene, nullptr);
    engine::Sprite* arrow = scene->getLayer()->getArrow();
    EXPECT_FALSE(arrow->isVisible()) << "hidden while the scene moves in";
    settle(game);
    ASSERT_TRUE(arrow->isVisible());
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Either picture may be up when the transition ends, so the one found is remembered and the
    // blinking is checked against it.
    const engine::SpriteFrame* first = arrow->getSpriteFrame();
    ASSERT_TRUE(first == frames->getSpriteFrameByName("talk_arrow_1.png") ||
                first == frames->getSpriteFrameByName("talk_arrow_2.png"));
    game.run(0.3f);
    EXPECT_NE(arrow->getSpriteFrame(), first);
    // Two waits of 0.3 s, one change in each, bring back the picture seen first.
    game.run(0.3f);
    EXPECT_EQ(arrow->getSpriteFrame(), first);
}

TEST_F(StorySceneTest, AStoryThatDoesNotExistReturnsToTheShopAtOnce) {
    startAt(1, 0);
    // No story has the number 9; the flow still accepts the step, and the way back to the shop
    // follows within settle().
    ASSERT_TRUE(CSceneFlow::go(story_steps::kStory, 9));
    settle(game);
    EXPECT_EQ(CSceneFlow::lastStep(), &shop_steps::kAfterStory);
    EXPECT_EQ(game.errors(), std::vector<std::string>{});
}

TEST_F(StorySceneTest, EveryLineOfEveryStoryShowsWholeWithTheLongestShopName) {
    startAt(1, 1000);
    // Twelve characters, the most the name box lets through.
    WriteUser()->setName("まんぷく堂まんぷく堂まん");
    for (unsigned storyNo = 0; storyNo < getStories().size(); ++storyNo) {
        ASSERT_TRUE(CSceneFlow::go(story_steps::kStory, storyNo));
        settle(game);
        // Fetched anew for each story, since every go() puts another scene on stage.
        auto* scene = running<CStoryScene>(game);
        ASSERT_NE(scene, nullptr);
        for (size_t line = 0; line < getStories()[storyNo].size(); ++line) {
            EXPECT_TRUE(testing_support::readsAsSet(scene->getLayer()->getText()))
                << "story " << storyNo << " line " << line;
            // Tapped after each check, the last line included, so the final tap of the loop is the
            // one that leaves for the shop.
            game.tapAt({160, 300});
        }
        EXPECT_EQ(CSceneFlow::lastStep(), &shop_steps::kAfterStory);
        // The shop has to be in place before the next story is asked for.
        settle(game);
    }
}

// A name of any length moves every line's breaks: each line of each story is set right with every
// shape of name, in the story's own text box.
TEST_F(StorySceneTest, EveryLineOfEveryStoryIsSetRightWithEveryShopName) {
    startAt(1, 1000);
    ASSERT_TRUE(CSceneFlow::go(story_steps::kStory, 0));
    settle(game);
    auto* scene = running<CStoryScene>(game);
    ASSERT_NE(scene, nullptr);
    CStoryLayer* layer = scene->getLayer();
    for (const std::string& name : testing_support::shopNames()) {
        // Stored before setup() and showNextMessage(), so the lines are built with this name.
        WriteUser()->setName(name);
        for (unsigned storyNo = 0; storyNo < getStories().size(); ++storyNo) {
            // Starts the same layer over with another story, which spares a change of scene for
            // each name and story.
            layer->setup(storyNo);
            for (size_t line = 0; line < getStories()[storyNo].size(); ++line) {
                // Called once per line, the first included, because setup() is not followed by a
                // transition here; the loop stops at the last line, so the story does not leave
                // for the shop.
                layer->showNextMessage();
                EXPECT_TRUE(testing_support::readsAsSet(layer->getText())) << "story " << storyNo << " line " << line;
            }
        }
    }
}

} // namespace
