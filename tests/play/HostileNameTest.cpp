// A save edited or damaged outside the game, holding a shop name no player could have typed (far
// too long, control characters, NUL, bytes that are not UTF-8): the game under way is played on,
// and every screen that shows the name shows it cut to what could have been typed, inside its
// place: the status bar on the floor, the shop data, a story line that names the shop.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/LabelTTF.h"
#include "flow/CSceneFlow.h"
#include "flow/CTabBar.h"
#include "info/CInfoScene.h"
#include "shop/CShopScene.h"
#include "story/CStoryLayer.h"
#include "story/CStoryScene.h"
#include "story/StoryScreens.h"
#include "support/FlowSteps.h"
#include "support/SceneHarness.h"
#include "support/ScreenRects.h"

namespace {

using testing_support::screenRect;

engine::LabelTTF* label(const scene_test::SceneHarness& game, const std::string& path) {
    return dynamic_cast<engine::LabelTTF*>(game.find(path));
}

// The smallest of the panel's coloured frames around the label's centre: the place its text must
// keep inside.
engine::Rect placeOf(const engine::Node* panel, const engine::LabelTTF* text) {
    const engine::Rect rect = screenRect(text);
    const engine::Rect centre(rect.getMidX(), rect.getMidY(), 0, 0);
    return testing_support::innermostFrameAround(panel, centre);
}

// Frames until no transition runs.
void settle(scene_test::SceneHarness& game) {
    game.step();
    for (int frame = 0; frame < 120 && engine::Director::getInstance()->isInTransition(); ++frame) game.step();
}

TEST(HostileNameTest, ANameThatCouldNotHaveBeenTypedIsShownCutAndInsideItsPlaceOnEveryScreen) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        // As it stands in the save's JSON text.
        std::string saved;
        std::string shown;
    };
    std::string fortyWide;
    for (int i = 0; i < 40; ++i) fortyWide += "鬱";
    std::string twelveWide;
    for (int i = 0; i < 12; ++i) twelveWide += "鬱";
    std::string twelveReplacements;
    for (int i = 0; i < 12; ++i) twelveReplacements += kReplacement;
    const Case cases[] = {
        {"forty of the widest letters", fortyWide, twelveWide},
        {"control characters and a NUL", "星\\u0000空\\n堂\\t\\u001b[2J", "星空堂[2J"},
        {"fourteen bytes that are not UTF-8", std::string(14, '\xFF'), twelveReplacements},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_test::SceneHarness game;
        // A game under way, its first story told.
        std::ofstream(game.dataFolder().file("user.dat"))
            << "{\"name\":\"" << c.saved << "\",\"story\":2,\"tutorial_0\":true,\"tutorial_1\":true}";
        ASSERT_TRUE(game.launch());
        game.run(3.0f);
        settle(game);
        ASSERT_NE(dynamic_cast<CShopScene*>(game.runningScene()), nullptr) << "the game under way is played on";

        engine::LabelTTF* floorName = label(game, "mpName");
        ASSERT_NE(floorName, nullptr);
        EXPECT_EQ(floorName->getString(), c.shown);
        EXPECT_TRUE(testing_support::liesInside(screenRect(floorName), placeOf(floorName->getParent(), floorName)));
        EXPECT_TRUE(testing_support::apart(screenRect(floorName), screenRect(label(game, "mpGrowLevel"))));

        ASSERT_NE(scene_test::openStep<CInfoScene>(game, CTabBar::step(CTabBar::kTabInfo)), nullptr);
        settle(game);
        ASSERT_TRUE(game.tap("InfoMenu/201"));
        game.run(0.5f);
        engine::LabelTTF* dataName = label(game, "InfoShopData/mpName");
        ASSERT_NE(dataName, nullptr);
        EXPECT_EQ(dataName->getString(), c.shown);
        EXPECT_TRUE(testing_support::liesInside(screenRect(dataName), placeOf(game.find("InfoShopData"), dataName)));

        // The opening story's first line names the shop.
        ASSERT_TRUE(CSceneFlow::go(story_steps::kStory, 0));
        settle(game);
        auto* story = dynamic_cast<CStoryScene*>(game.runningScene());
        ASSERT_NE(story, nullptr);
        engine::LabelTTF* line = story->getLayer()->getText();
        EXPECT_NE(line->getString().find(c.shown), std::string::npos) << line->getString();
        EXPECT_TRUE(testing_support::showsAllItsText(line));
    }
}

} // namespace
