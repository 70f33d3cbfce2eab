// The scripted player's judgement of what to do next, from a game it takes over in some state: the
// first move it plans there. And its hands on a list longer than the screen: the wheel brings a
// row below the list's edge into reach.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "autoplay/CGamePlan.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
#include "autoplay/CQuestMoves.h"
#include "autoplay/CScriptedPlayer.h"
#include "data/CDatabase.h"
#include "flow/CSceneFlow.h"
#include "quest/CQuestScene.h"
#include "root/CGameApplication.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CAdviserWindow.h"
#include "shop/CShopScene.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

namespace {

// A game under way on the shop floor: a story read, one shelf stocked, the day's reward taken,
// the young lady at her place.
void openShopUnderWay(scene_test::SceneHarness& game) {
    ASSERT_TRUE(game.launch());
    game.run(3.0f);
    WriteUser()->setStoryProgress(2);
    WriteUser()->setName("星空堂");
    Savedata()->sales().onGetItem(1, 20);
    Savedata()->sales().setItemToShelf(1, 1);
    WriteToday()->setMissionFinished(true);
    ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabShop));
    game.run(3.0f);
}

// The names of the first moves the plan makes from where the game stands, joined by " / ".
std::string plannedMoves(scene_test::SceneHarness& game, size_t count) {
    CFinger finger;
    CGamePlan plan(finger, game.application());
    const auto moves = plan.nextMoves();
    std::string names;
    for (size_t index = 0; index < moves.size() && index < count; ++index) {
        names += (index ? " / " : "") + moves[index].name;
    }
    return names;
}

CShopScene* shopOf(scene_test::SceneHarness& game) { return dynamic_cast<CShopScene*>(game.runningScene()); }

TEST(GamePlanTest, OnTheShopFloorTheFirstThingDoneFollowsWhatTheScreenAndTheRecordsShow) {
    struct Case {
        const char* situation;
        std::function<void(scene_test::SceneHarness&)> arrange;
        const char* moves;
    };
    const Case cases[] = {
        {"nothing to do on the floor", [](auto&) {}, "open the quest tab"},
        {"the repayment in the purse", [](auto&) { WriteUser()->setMoney(10000); },
         "open the shop tab / tap the butler / ask to repay"},
        {"a gem and a stocked shelf", [](auto&) { WriteUser()->setGem(1); },
         "open the shop tab / tap the butler / ask the butler to advertise"},
        {"the butler's window left open", [](auto& game) { shopOf(game)->getAdviserWindow()->show(false); },
         "close the butler's window"},
        {"the debt repaid", [](auto&) { WriteUser()->setStoryProgress(7); },
         "open the book tab / turn the book's pages to the end, then back / turn the book's pages to the end, then back"},
    };
    for (const Case& situation : cases) {
        scene_test::SceneHarness game;
        openShopUnderWay(game);
        situation.arrange(game);
        game.step(2);
        EXPECT_EQ(plannedMoves(game, 3), situation.moves) << situation.situation;
    }
}

TEST(GamePlanTest, AnExpeditionUnderWayIsWatchedToItsEnd) {
    scene_test::SceneHarness game;
    openShopUnderWay(game);
    ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabQuest));
    game.run(2.0f);
    auto* quest = dynamic_cast<CQuestScene*>(game.runningScene());
    ASSERT_NE(quest, nullptr);
    quest->onQuestSelected(1);
    quest->onSoldierHired(1);
    quest->onGoButtonPushed();
    game.run(1.0f);
    EXPECT_EQ(plannedMoves(game, 1), "watch the expedition to its end");
}

TEST(GamePlanTest, AKindBelowTheRostersEdgeIsHiredAfterTheWheelBringsItIntoView) {
    scene_test::SceneHarness game;
    openShopUnderWay(game);
    WriteShop()->setGrowLevel(40);
    WriteUser()->setMoney(100000);
    WriteUser()->setStaminaMax(30);
    WriteUser()->setStamina(30);
    CScriptedPlayer player(game.application(), [](std::vector<CPlayMove>& moves, CFinger& finger, CGameApplication&) {
        moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabQuest, [] {
            auto* quest = player_eyes::sceneOnStage<CQuestScene>();
            return quest && quest->getState() == CQuestScene::kStateQuestSelect;
        }));
        CQuestMoves::appendChooseDungeon(moves, finger, 1);
        CQuestMoves::appendPartyAndSetOut(moves, finger, 8, 1);
    });
    for (int frame = 0; frame < 60 * 300 && !player.isFinished(); ++frame) {
        game.step();
        player.update();
    }
    ASSERT_FALSE(player.hasFailed()) << player.failure();
    EXPECT_EQ(SaveLog()->getSoldierCost(), DatabaseSoldier()->rowWithID(8)->cost) << "the hero of the list's last row went";
}

} // namespace
