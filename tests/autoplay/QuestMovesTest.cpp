// The scripted player's expedition, from the book tab of a game whose story has opened the first
// dungeon: it opens the quest tab, reads the butler's tutorials,
// hires, sets out and comes back, by taps only.
#include <gtest/gtest.h>

#include "autoplay/CQuestMoves.h"
#include "autoplay/CScriptedPlayer.h"
#include "flow/CGameApplication.h"
#include "flow/CSceneFlow.h"
#include "quest/CQuestScene.h"
#include "rules/CSavedataUtility.h"
#include "support/SceneHarness.h"

namespace {

TEST(QuestMovesTest, ThePlayerSetsOutFromTheTabBarAndComesBackToTheDungeons) {
    scene_test::SceneHarness game;
    ASSERT_TRUE(game.launch());
    game.run(3.0f);
    SaveUser()->setStoryProgress(1);
    ASSERT_TRUE(CSceneFlow::go(CSceneFlow::kStepTabBook));
    game.step(2);

    CScriptedPlayer player(game.application(), [](std::vector<CPlayMove>& moves, CFinger& finger) {
        CQuestMoves::appendExpedition(moves, finger, 0, 1);
    });
    for (int frame = 0; frame < 60 * 600 && !player.isFinished(); ++frame) {
        game.step();
        player.update();
    }
    ASSERT_FALSE(player.hasFailed()) << player.failure();
    EXPECT_EQ(SaveLog()->getQuestCount(), 1u);
    EXPECT_LT(SaveUser()->getStamina(), SaveUser()->getStaminaMax());
    auto* quest = dynamic_cast<CQuestScene*>(game.runningScene());
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->getState(), CQuestScene::kStateQuestSelect) << "the finish button leads back to the dungeons";
    EXPECT_TRUE(game.application().hasEnteredBackground()) << "the player left the game at the end";
    EXPECT_EQ(game.errors(), std::vector<std::string>{});
}

} // namespace
