// The scene base: the tab bar and the banner strip, the save on every entry (with the gift gems
// that waited for room), the banner shown or
// hidden after each transition, the shake, and the tab bar's lit and pressable tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "flow/CBaseScene.h"
#include "flow/CSceneFlow.h"
#include "flow/CTabBar.h"
#include "platform/CRecordingHost.h"
#include "root/CSplashScene.h"
#include "rules/CSavedataUtility.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"
#include "widgets/CSaveFailureNotice.h"

namespace {

// A scene of one of the four tabs, as the tab scenes set themselves up.
class TabScene final : public CBaseScene {
public:
    // The tab is stored only once the scene has been made, so init() must not depend on it.
    // onEnter(), which runs later, is the place that reads it.
    static TabScene* create(CTabBar::nTabKind kind) {
        auto* scene = engine::createAutoreleased<TabScene>();
        scene->mKind = kind;
        return scene;
    }
    bool init() override {
        // The base is set up first, and a failure there ends the set-up. The two switches only ask
        // for the tab bar and the banner; the bar itself comes with the first entry.
        if (!CBaseScene::init()) return false;
        setTabBarEnable(true);
        setAdEnable(true);
        return true;
    }
    void onEnter() override {
        // The base has to enter first, because the tab bar that setSelectedTab() marks comes with
        // that entry.
        CBaseScene::onEnter();
        setSelectedTab(mKind);
        ++entries;
    }
    // Goes up on each entry, including the return after a scene above has been popped, which lets
    // a test tell a second entry from a scene that merely stayed in place.
    int entries = 0;

private:
    CTabBar::nTabKind mKind = CTabBar::kTabShop;
};

size_t count(const std::vector<std::string>& calls, const std::string& call) {
    return std::count(calls.begin(), calls.end(), call);
}

class BaseSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A loaded game, so that every entry saves.
        CSplashScene::setupResources();
        ASSERT_TRUE(Savedata()->doLoad());
        scene = TabScene::create(CTabBar::kTabQuest);
        ASSERT_NE(scene, nullptr);
        // The scene is only handed over here; the step after it gives the director a frame in
        // which to enter it. For the same reason the tests step or run after each push and pop.
        engine::Director::getInstance()->runWithScene(scene);
        game.step();
    }

    CTabBar* tabBar() const { return scene->getTabBar(); }
    // What the talk window on top says; empty when none is open.
    std::string talk() const {
        // The cast of a null pointer is null too, so a missing label and a node of another type
        // both end in the empty string.
        auto* label = dynamic_cast<engine::LabelTTF*>(game.find("mpTextLabel"));
        return label ? label->getString() : "";
    }
    engine::Node* tabNode(int tag) const { return tabBar()->getLayer()->getChildByTag(tag); }
    // Buttons are found by tag, the base tag plus the tab number, inside the bar's menu. The
    // result is null when the menu or the button is missing, so callers check it before use.
    engine::MenuItemSprite* tabButton(int tab) const {
        auto* menu = dynamic_cast<engine::Menu*>(tabNode(CTabBar::kMenuTag));
        return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(CTabBar::kButtonTagBase + tab))
                    : nullptr;
    }

    scene_test::SceneHarness game;
    TabScene* scene = nullptr;
};

TEST_F(BaseSceneTest, ATabSceneGetsItsTabBarAboveTheBannerStripOnItsFirstEntry) {
    ASSERT_NE(tabBar(), nullptr);
    EXPECT_EQ(tabBar()->getLayer()->getParent(), scene);
    EXPECT_EQ(tabBar()->getLayer()->getPosition(), engine::Vec2(0, 50));
    engine::Node* strip = game.find("bannerStrip");
    ASSERT_NE(strip, nullptr) << "the banner strip";
    EXPECT_EQ(strip->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(strip->getAnchorPoint(), engine::Vec2(0, 0));
    const auto& children = scene->getChildren();
    // Gives a node's place among the scene's direct children, or the number of children if it is
    // not one of them. Of siblings at the same depth the later one is drawn on top, so the strip
    // needs the higher index.
    auto indexOf = [&](const engine::Node* node) {
        return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == node; }) -
               children.begin();
    };
    EXPECT_GT(indexOf(strip), indexOf(tabBar()->getLayer())) << "drawn over the tab bar";
    EXPECT_EQ(game.host().calls.back(), "showAd") << "the banner after the entering step";
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
}

TEST_F(BaseSceneTest, TheCurrentTabIsLitAndCannotBePressed) {
    EXPECT_EQ(tabBar()->getSelectedTab(), CTabBar::kTabQuest);
    for (int tab = 0; tab < CTabBar::kTabCount; ++tab) {
        const bool selected = tab == CTabBar::kTabQuest;
        SCOPED_TRACE(tab);
        EXPECT_EQ(tabNode(CTabBar::kHighlightTagBase + tab)->isVisible(), selected);
        EXPECT_EQ(tabNode(CTabBar::kLabelTagBase + tab)->getColor(),
                  selected ? engine::Color3B(255, 255, 255) : engine::Color3B(150, 150, 150));
        engine::MenuItemSprite* button = tabButton(tab);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getNormalImage()->getColor(),
                  selected ? engine::Color3B(255, 255, 255) : engine::Color3B(150, 150, 150));
        EXPECT_EQ(button->getSelectedImage()->getColor(), engine::Color3B(180, 180, 180));
        // The current tab never; the others once their scenes exist.
        EXPECT_EQ(button->isEnabled(), !selected && CSceneFlow::hasTab(static_cast<CTabBar::nTabKind>(tab)));
    }

    ASSERT_TRUE(game.tap("400/201")) << "the quest tab's button";
    game.step();
    EXPECT_EQ(game.runningScene(), scene) << "pressing the current tab does nothing";
    // The set-up started the scene through the director and not through the flow, so any step
    // recorded here could only have come from the tap.
    EXPECT_EQ(CSceneFlow::lastStep(), nullptr);
}

TEST_F(BaseSceneTest, APushedBareSceneHidesTheBannerAndItsEntrySaves) {
    // The money is changed in memory only. The entry of the pushed scene is the one save point
    // before the restart, so finding 77 afterwards shows that this entry wrote it.
    WriteUser()->setMoney(77);
    engine::Director::getInstance()->pushScene(CBaseScene::create());
    game.step();
    EXPECT_FALSE(game.host().adShown) << "the bare scene has no banner";
    EXPECT_EQ(game.find("bannerStrip"), nullptr) << "and no tab bar";

    ASSERT_TRUE(game.restart());
    game.step();
    EXPECT_EQ(SaveUser()->getMoney(), 77u) << "what the entry saved is what the next start finds";
}

TEST_F(BaseSceneTest, APoppedWindowSceneEntersTheTabSceneAgain) {
    engine::Director::getInstance()->pushScene(CBaseScene::create());
    game.step();
    // Set after the pushed scene has entered and saved, so that save cannot contain the 55. Only
    // the tab scene's second entry, after the pop, can have written it.
    WriteUser()->setMoney(55);
    CSceneFlow::popWindowScene();
    game.step();
    EXPECT_EQ(game.runningScene(), scene);
    EXPECT_EQ(scene->entries, 2);
    EXPECT_TRUE(game.host().adShown) << "the banner again";
    EXPECT_EQ(tabBar()->getSelectedTab(), CTabBar::kTabQuest);
    // One call comes from the entry in SetUp and one from the return after the pop; the bare scene
    // in between adds none.
    EXPECT_EQ(count(game.host().calls, "showAd"), 2u);

    ASSERT_TRUE(game.restart());
    game.step();
    EXPECT_EQ(SaveUser()->getMoney(), 55u) << "saved on the second entry";
}

// Room under the gem maximum that came some other way than spending (a save from before gifts were
// held, say) is filled at the next entry, and what is handed over is saved with it.
TEST_F(BaseSceneTest, AnEntryHandsOverTheHeldGiftGemsThatFitAndSavesThem) {
    // Of the 2000 held gems 1001 remain, so 999 were handed over: 9000 + 999 = 9999 fills the user
    // up to the limit. The rest stay held and are not lost.
    WriteUser()->setGem(9000);
    WriteUser()->setHeldGiftGem(2000);
    engine::Director::getInstance()->pushScene(CBaseScene::create());
    game.step();
    EXPECT_EQ(SaveUser()->getGem(), CSavedataUser::kGemLimit);
    EXPECT_EQ(SaveUser()->getHeldGiftGem(), 1001u);

    ASSERT_TRUE(game.restart());
    game.step();
    // The same two numbers after a restart show that both sides of the transfer were saved
    // together. If only one had been, gems would be doubled or gone. The new entry finds no room,
    // so it moves nothing more.
    EXPECT_EQ(SaveUser()->getGem(), CSavedataUser::kGemLimit);
    EXPECT_EQ(SaveUser()->getHeldGiftGem(), 1001u);
}

TEST_F(BaseSceneTest, AFailedSaveIsToldOnceWithItsCauseAndTheNextSavePointWritesTheGame) {
    auto* files = engine::FileUtils::getInstance();
    // The fault ignores the path and makes each write fail as if the disk were full, until it is
    // taken away further down.
    files->setWriteFault([](const std::string&) { return ENOSPC; });
    WriteUser()->setMoney(66);
    engine::Director::getInstance()->pushScene(CBaseScene::create());
    game.run(0.5f);
    ASSERT_TRUE(Savedata()->lastSaveFailure().has_value());
    EXPECT_EQ(talk(), CSaveFailureNotice::messageFor(CSaveFailure(ENOSPC)));
    EXPECT_NE(talk().find("セーブできませんでした"), std::string::npos) << talk();
    EXPECT_NE(talk().find("ディスクの空きがありません"), std::string::npos) << talk();
    EXPECT_FALSE(game.errors().empty()) << "and logged";
    // The window has to be closed here, or the later checks for an empty talk could not tell a new
    // notice from the old one.
    ASSERT_TRUE(game.tap("mpCancelButton"));
    game.run(0.5f);
    EXPECT_EQ(talk(), "");

    // Still failing for the same cause: logged, not told again at every screen change.
    CSceneFlow::popWindowScene();
    game.run(0.5f);
    EXPECT_EQ(talk(), "");
    EXPECT_TRUE(Savedata()->lastSaveFailure().has_value());

    // With the fault gone, the next entry is an ordinary save point. Its success clears the
    // recorded failure and writes the 66 that had stayed in memory through both failed saves.
    files->setWriteFault(nullptr);
    engine::Director::getInstance()->pushScene(CBaseScene::create());
    game.run(0.5f);
    EXPECT_EQ(talk(), "");
    EXPECT_FALSE(Savedata()->lastSaveFailure().has_value());
    ASSERT_TRUE(game.restart());
    game.step();
    EXPECT_EQ(SaveUser()->getMoney(), 66u) << "the save point after the failures wrote the game";
}

TEST_F(BaseSceneTest, AFinishedShakeEndsAtTheOriginAndAStoppedOneStaysWhereItWas) {
    scene->shake(4);
    // The first offset is applied at once, before any frame has passed: strength 4 puts the scene
    // at (-4, 4).
    EXPECT_EQ(scene->getPosition(), engine::Vec2(-4, 4));
    game.run(0.25f);
    EXPECT_EQ(scene->getPosition(), engine::Vec2(0, 0));

    scene->shake(4);
    game.step(4);
    const engine::Vec2 midway = scene->getPosition();
    // The scene must be off the origin at this moment; otherwise a stop that moved it back could
    // not be told from one that left it alone.
    ASSERT_NE(midway, engine::Vec2(0, 0));
    scene->stopShake();
    // Longer than the 0.25 seconds in which the first shake finished, so a shake that was still
    // running would have reached the origin by now.
    game.run(0.3f);
    EXPECT_EQ(scene->getPosition(), midway);
}

TEST_F(BaseSceneTest, TheTabBarSlidesAwayAndBackTakingNoTouchesItself) {
    scene->dismissTabBar();
    game.run(0.45f);
    // The bar moves from its resting height of 50 down to -60, out of the bottom of the screen,
    // and 0.45 seconds are enough for either direction.
    EXPECT_EQ(tabBar()->getLayer()->getPosition(), engine::Vec2(0, -60));
    scene->showTabBar();
    // Checked before any frame has run, so it covers the start of the slide back and not just the
    // bar at rest.
    EXPECT_FALSE(tabBar()->getLayer()->isTouchEnabled());
    game.run(0.45f);
    EXPECT_EQ(tabBar()->getLayer()->getPosition(), engine::Vec2(0, 50));
}

} // namespace
