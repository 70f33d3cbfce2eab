// The scripted player's parts beyond the opening, each from a game the test sets up: an expedition
// from the tab bar (the butler's tutorials read on the way), a spell away while the stamina comes
// back, a shelf stocked and sold out, and a look at the book and the info screens. Taps only. On a
// damaged layout, the player stops naming the screen and the node it could not find.
#include <gtest/gtest.h>

#include "autoplay/CBrowsingMoves.h"
#include "autoplay/CPlayerHands.h"
#include "autoplay/CQuestMoves.h"
#include "autoplay/CScriptedPlayer.h"
#include "autoplay/CShopMoves.h"
#include "book/CBookScene.h"
#include "engine/base/Clock.h"
#include "flow/CSceneFlow.h"
#include "info/CInfoScene.h"
#include "quest/CQuestScene.h"
#include "root/CGameApplication.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "support/DamagedLayout.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

namespace {

// Long enough for the stamina of a new game to come back in full.
constexpr int64_t kAwaySeconds = 4 * 3600;

class PlayerPartsTest : public ::testing::Test {
protected:
    // A loaded game whose story opened three dungeons, on the book tab (where the tab bar is).
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        game.run(3.0f);
        WriteUser()->setStoryProgress(3);
        ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabBook));
        game.step(2);
    }

    void play(const CScriptedPlayer::Script& script) {
        CScriptedPlayer player(game.application(), script);
        for (int frame = 0; frame < 60 * 600 && !player.isFinished(); ++frame) {
            game.step();
            player.update();
        }
        ASSERT_FALSE(player.hasFailed()) << player.failure();
        ASSERT_TRUE(player.isFinished());
        EXPECT_TRUE(game.application().hasEnteredBackground()) << "the player leaves the game at the end";
        EXPECT_EQ(game.errors(), std::vector<std::string>{});
    }

    scene_test::SceneHarness game;
};

TEST_F(PlayerPartsTest, TwoExpeditionsWithARestBetweenEachComeBackToTheDungeons) {
    play([](std::vector<CPlayMove>& moves, CFinger& finger, CGameApplication& application) {
        CQuestMoves::appendExpedition(moves, finger, 0, 1);
        moves.push_back(CPlayerHands::leaveFor(application, kAwaySeconds));
        CQuestMoves::appendExpedition(moves, finger, 0, 1);
    });
    EXPECT_EQ(SaveLog()->getQuestCount(), 2u);
    EXPECT_EQ(engine::Clock::now(), CDeterministicRun::kStartTime + kAwaySeconds) << "the rest moved the clock";
    auto* quest = dynamic_cast<CQuestScene*>(game.runningScene());
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->getState(), CQuestScene::kStateQuestSelect) << "the finish button leads back to the dungeons";
}

TEST_F(PlayerPartsTest, TheBookAndTheInfoScreensAreLookedAtAndLeftOnTheirMenus) {
    play([](std::vector<CPlayMove>& moves, CFinger& finger, CGameApplication&) {
        CBrowsingMoves::appendInfo(moves, finger);
        CBrowsingMoves::appendBook(moves, finger);
    });
    auto* book = dynamic_cast<CBookScene*>(game.runningScene());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getCurrentPage(), 0u) << "back on the first page";
    EXPECT_GE(book->getLastPage(), 1u) << "three dungeons, pages to turn";
}

TEST_F(PlayerPartsTest, AShelfStockedFromTheItemListSellsOutAndItsCoinsArePickedUp) {
    constexpr unsigned kOwned = 4;
    Savedata()->sales().onGetItem(1, kOwned);
    play([](std::vector<CPlayMove>& moves, CFinger& finger, CGameApplication&) {
        CShopMoves::appendStocking(moves, finger, 1);
        CShopMoves::appendSelling(moves, finger, 1);
    });
    EXPECT_EQ(SaveShop()->getStock(1), 0u);
    EXPECT_EQ(SaveItem()->getStock(1), 0u) << "every unit owned went on the shelf and was sold";
    EXPECT_EQ(SaveLog()->getSellCount(), kOwned);
    EXPECT_GT(SaveUser()->getMoney(), 0u) << "coins were picked up into the purse";
}

// A window whose layout was refused, or a button whose tag is gone: the player gives up on the move
// that needed it, saying what it was doing, on which screen, and what was missing there.
TEST(DamagedLayoutPlayerTest, TheMoveThatNeedsANodeMissingFromADamagedLayoutFailsNamingTheScreenAndTheNode) {
    using Damage = scene_test::DamagedLayout::Damage;
    const auto expedition = [](std::vector<CPlayMove>& moves, CFinger& finger) {
        CQuestMoves::appendExpedition(moves, finger, 0, 1);
    };
    struct Case {
        scene_test::DamagedLayout::Spec damage;
        void (*script)(std::vector<CPlayMove>&, CFinger&);
        std::string failure;
    };
    const Case cases[] = {
        {{"AdviserWindow.layout", Damage::kTagChanged, 2}, CShopMoves::appendAdvertising,
         "could not: ask the butler to advertise (on CShopScene, CAdviserWindow/2 is missing)"},
        {{"QuestList.layout", Damage::kCut}, expedition,
         "waited 300 frames in vain for: choose dungeon 1 (on CQuestScene, CQuestList is missing)"},
        {{"TabBar.layout", Damage::kTagChanged, 201}, expedition,
         "waited 300 frames in vain for: open the quest tab (on CBookScene, 400/201 is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage.layout);
        scene_test::SceneHarness game;
        const scene_test::DamagedLayout damaged(c.damage);
        ASSERT_TRUE(damaged.putFirst());
        ASSERT_TRUE(game.launch());
        game.run(3.0f);
        WriteUser()->setStoryProgress(3);
        ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabBook));
        game.step(2);

        CScriptedPlayer player(game.application(), [&c](std::vector<CPlayMove>& moves, CFinger& finger,
                                                        CGameApplication&) { c.script(moves, finger); });
        for (int frame = 0; frame < 60 * 120 && !player.isFinished(); ++frame) {
            game.step();
            player.update();
        }
        EXPECT_TRUE(player.hasFailed());
        EXPECT_EQ(player.failure(), c.failure);
    }
}

} // namespace
