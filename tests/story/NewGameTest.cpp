// A new game from the splash: the opening's texts, naming the shop, and the first story.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoryPlay.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/services/NullAudioBackend.h"
#include "flow/CSceneFlow.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "shop/ShopScreens.h"
#include "story/COpeningLayer.h"
#include "story/COpeningScene.h"
#include "story/CStoryLayer.h"
#include "story/CStoryScene.h"
#include "story/StoryScreens.h"
#include "story/StoryTexts.h"
#include "support/FlowSteps.h"
#include "widgets/CTalkWindow.h"

namespace {

using story_play::running;
using story_play::settle;

// Plays a new game from the splash through the opening and the naming to the end of the first
// story, checking the flow's last step, the records and what is on screen. toOpening() launches
// and waits for the opening, and toNaming() builds on it, so each test starts from a settled
// scene. Times in the tests count from the end of the opening's transition. Steps are compared by
// address, and lastStep() changes when a step is taken, while its transition may still be running.
// Music is checked through the calls the null audio backend has recorded.
size_t musicStarts(const scene_test::SceneHarness& game, const std::string& tune) {
    const auto& calls = game.audio().calls();
    return std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
        return call.kind == engine::NullAudioBackend::Call::Kind::PlayMusic && call.name.find(tune) != std::string::npos;
    });
}

class NewGameTest : public ::testing::Test {
protected:
    // Launches a new game and waits until the opening is on stage, its transition over.
    void toOpening() {
        ASSERT_TRUE(game.launch());
        game.run(2.05f);
        ASSERT_EQ(CSceneFlow::lastStep(), &story_steps::kOpening);
        // The opening is already the last step here but may still be moving in; its texts are
        // timed from the end of that transition.
        settle(game);
        ASSERT_NE(running<COpeningScene>(game), nullptr);
    }
    // From the opening's end, with all three texts shown, to the naming scene on stage.
    void toNaming() {
        toOpening();
        // The third text starts at 5.5 s and is in at 6.5 s; an earlier tap would be ignored and
        // the naming would not come.
        game.run(6.6f);
        game.tapAt({160, 240});
        // Outlasts the 0.5 s in which the texts fade out, after which the naming is asked for;
        // settle() then waits for its transition.
        game.run(0.55f);
        settle(game);
        ASSERT_NE(running<CNameEntryScene>(game), nullptr);
    }

    scene_test::SceneHarness game;
};

TEST_F(NewGameTest, TheOpeningsTextsFadeInOneAfterAnotherAndOnlyThenATapGoesOn) {
    toOpening();
    COpeningLayer* layer = running<COpeningScene>(game)->getLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(game.errors(), std::vector<std::string>{});
    EXPECT_EQ(musicStarts(game, "bgm_shop"), 1u);
    struct Moment {
        float at;
        uint8_t text1, text2, text3;
    };
    // Each text waits, then takes 1 s to appear: 0.5, 2.5 and 5.5 s after the transition.
    const Moment moments[] = {{0.4f, 0, 0, 0}, {1.6f, 255, 0, 0}, {3.6f, 255, 255, 0}, {6.6f, 255, 255, 255}};
    float now = 0;
    for (const Moment& moment : moments) {
        // Runs only the difference, 0.4, 1.2, 2.0 and 3.0 s, so each moment stays measured from
        // the transition's end. At 1.6 s the first text, done at 1.5 s, is full while the second,
        // due at 2.5 s, is still at 0.
        game.run(moment.at - now);
        now = moment.at;
        SCOPED_TRACE(moment.at);
        EXPECT_EQ(layer->getText1()->getOpacity(), moment.text1);
        EXPECT_EQ(layer->getText2()->getOpacity(), moment.text2);
        EXPECT_EQ(layer->getText3()->getOpacity(), moment.text3);
    }
}

TEST_F(NewGameTest, OnceTheLastTextIsInATapCueBlinksBelowThem) {
    toOpening();
    COpeningLayer* layer = running<COpeningScene>(game)->getLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getTapCue(), nullptr);
    // A tenth of a second before the third text is fully in.
    game.run(6.4f);
    EXPECT_EQ(layer->getTapCue()->getOpacity(), 0) << "not before the third text is in";
    game.run(0.6f);
    const uint8_t rising = layer->getTapCue()->getOpacity();
    EXPECT_GT(rising, 0);
    // It blinks: it fades out again and comes back.
    bool faded = false, back = false;
    // 180 frames are about three seconds. A bright cue counts as back only after it has been seen
    // below 32, so the first rise alone does not pass.
    for (int frame = 0; frame < 180; ++frame) {
        game.step();
        faded = faded || layer->getTapCue()->getOpacity() < 32;
        back = back || (faded && layer->getTapCue()->getOpacity() > 200);
    }
    EXPECT_TRUE(faded && back);
}

TEST_F(NewGameTest, ATapBeforeTheThirdTextIsShownDoesNothing) {
    toOpening();
    // The third text is halfway through its second of fading in, from 5.5 to 6.5 s.
    game.run(6.0f);
    game.tapAt({160, 240});
    // Long enough for a fade-out to show if the early tap had been kept for later.
    game.run(1.0f);
    EXPECT_NE(running<COpeningScene>(game), nullptr);
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kOpening);
    EXPECT_EQ(running<COpeningScene>(game)->getLayer()->getText3()->getOpacity(), 255) << "not faded out";

    game.tapAt({160, 240});
    game.run(0.4f);
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kOpening) << "the texts take 0.5 s to fade out";
    // This tap falls 0.4 s into the fade-out. The next step must still come by 0.55 s; a fade
    // begun again here would last until 0.9 s and fail the check below.
    game.tapAt({160, 240});
    game.run(0.15f);
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kNameEntry);
}

TEST_F(NewGameTest, AnEmptyNameIsRefusedByTheButlerAndTheSceneStays) {
    toNaming();
    ASSERT_NE(story_play::nameBox(game), nullptr);
    EXPECT_EQ(story_play::nameBox(game)->getText(), "") << "a new game has no name yet";
    // tap() reports false when there is nothing to tap at that name.
    EXPECT_FALSE(game.tap("mpCancelButton")) << "no name to keep: no way back";
    story_play::pressOK(game);
    game.run(0.3f);
    bool shown = false;
    for (const auto& child : game.runningScene()->getChildren()) {
        if (auto* talk = dynamic_cast<CTalkWindow*>(child.get())) {
            // The window must be open as well as hold the text, so one that merely sits among the
            // scene's children does not count.
            shown = talk->isOpen() && talk->getTextLabel()->getString() == story_texts::kNameEmpty;
        }
    }
    EXPECT_TRUE(shown) << "the butler asks for a name";
    EXPECT_NE(running<CNameEntryScene>(game), nullptr);
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kNameEntry);
    EXPECT_EQ(SaveUser()->getName(), "");
}

TEST_F(NewGameTest, TheFirstNamingStoresTheNameAndFadesToTheShop) {
    toNaming();
    // The committed text replaces the composed one; were it appended, the stored name would begin
    // with "まんぷく" twice.
    story_play::typeName(game, "まんぷく", "まんぷく堂");
    story_play::pressOK(game);
    EXPECT_EQ(SaveUser()->getName(), "まんぷく堂");
    EXPECT_EQ(CSceneFlow::lastStep(), &shop_steps::kAfterNaming);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
    // 0.2 s lies inside the 0.25 s fade and the further 0.1 s goes past its end, which pins the
    // length from both sides.
    game.run(0.2f);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
    game.run(0.1f);
    // A fade of 0.25 s, after which the shop's first frame starts the first story.
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kStory);
    EXPECT_EQ(SaveUser()->getStoryProgress(), 1u);
    EXPECT_EQ(running<CNameEntryScene>(game), nullptr);
}

TEST_F(NewGameTest, TheFirstStoryCarriesTheNameAndTheFirstTargetAndLeadsBackToTheShop) {
    toNaming();
    // With nothing to compose, the name is committed directly.
    story_play::typeName(game, "", "天明堂");
    story_play::pressOK(game);
    settle(game);

    // What the shop does on its first entry in a new game.
    ASSERT_TRUE(Savedata()->story().beginFirstStory());
    ASSERT_TRUE(CSceneFlow::go(story_steps::kStory, 0));
    settle(game);
    auto* scene = running<CStoryScene>(game);
    ASSERT_NE(scene, nullptr);
    CStoryLayer* layer = scene->getLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(game.errors(), std::vector<std::string>{});
    EXPECT_EQ(layer->getText()->getString(), "お嬢様！ 天明堂のオープン、まことにおめでとうございます。");
    EXPECT_TRUE(layer->getArrow()->isVisible());
    EXPECT_EQ(musicStarts(game, "bgm_story_1"), 1u);
    EXPECT_EQ(SaveUser()->getStoryProgress(), 1u) << "raised before the story plays";

    for (int tap = 1; tap < 8; ++tap) {
        game.tapAt({160, 240});
        // Gives a treasure time to start fading in, so an opacity of 0 means that none was called
        // up.
        game.run(0.3f);
        EXPECT_EQ(layer->getSpItem()->getOpacity(), 0) << "story 0 has no treasure, tap " << tap;
        if (tap == 6) {
            EXPECT_EQ(layer->getText()->getString(), "まずは1000Gを目標にして、お店の経営に慣れてくだされ！");
        }
    }
    EXPECT_EQ(layer->getLineIndex(), 8u);
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kStory);
    game.tapAt({160, 240});
    EXPECT_EQ(CSceneFlow::lastStep(), &shop_steps::kAfterStory) << "the eighth tap leaves";
}

} // namespace
