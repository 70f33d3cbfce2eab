// The scripted player's reckoning of an expedition: which dungeon, which mercenaries and how many,
// from the records as a player reads them off the screens.
#include <gtest/gtest.h>

#include "autoplay/CExpeditionReckoner.h"
#include "data/CDatabase.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"
#include "support/SceneHarness.h"

namespace {

class ExpeditionReckonerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        game.run(3.0f);
        // Every dungeon explored, so that none is tried merely for being new.
        for (unsigned quest = 1; quest <= DatabaseQuest()->numData(); ++quest) SaveUser()->setQuestRareCount(quest, 1);
    }

    scene_test::SceneHarness game;
    CExpeditionReckoner reckoner;
};

TEST_F(ExpeditionReckonerTest, ANewShopWithAnEmptyPurseSendsTheFreeMercenariesToTheFirstDungeon) {
    SaveUser()->setStoryProgress(1);
    SaveUser()->setMoney(0);
    const auto choice = reckoner.best();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->questId, 1u);
    EXPECT_EQ(choice->soldierId, 1u) << "the only kind a purse of 0 G pays";
    EXPECT_EQ(choice->hires, Savedata()->quests().getSoldierCapacity());
    EXPECT_GT(choice->gainPerStamina, 0.0);
}

TEST_F(ExpeditionReckonerTest, TheWagesOfTheChosenPartyAreNeverMoreThanThePurse) {
    SaveUser()->setStoryProgress(7);
    SaveShop()->setGrowLevel(40);
    SaveUser()->setBonusSoldierCapacity(8);
    SaveUser()->setStaminaMax(40);
    for (const unsigned money : {0u, 120u, 1000u, 100000u}) {
        SaveUser()->setMoney(money);
        const auto choice = reckoner.best();
        ASSERT_TRUE(choice.has_value()) << money;
        const CSoldierData* kind = DatabaseSoldier()->rowWithID(choice->soldierId);
        EXPECT_LE(kind->cost * choice->hires, money) << "with " << money << " G";
        EXPECT_GE(choice->hires, 1u);
    }
}

TEST_F(ExpeditionReckonerTest, AStrongPartyGoesWhereTheItemsAreDearAndAWeakOneDoesNot) {
    SaveUser()->setStoryProgress(7);
    SaveUser()->setStaminaMax(40);
    SaveUser()->setMoney(10000000);
    SaveShop()->setGrowLevel(0);
    SaveUser()->setBonusSoldierCapacity(0);
    EXPECT_EQ(reckoner.best()->questId, 1u) << "one idle youth beats nothing but the forest";
    SaveShop()->setGrowLevel(40);
    SaveUser()->setBonusSoldierCapacity(8);
    SaveUser()->setBonusSoldierOffense(45);
    EXPECT_GE(reckoner.best()->questId, 5u) << "nine heroes are wasted on the forest";
}

TEST_F(ExpeditionReckonerTest, ADungeonNeverEnteredIsTriedOnceAndADungeonBeyondTheStaminaNever) {
    SaveUser()->setStoryProgress(3);
    SaveUser()->setQuestRareCount(3, 0);
    EXPECT_EQ(reckoner.best()->questId, 3u);
    SaveUser()->setStaminaMax(8);
    EXPECT_NE(reckoner.best()->questId, 3u) << "a dungeon of cost 9 is out of a stamina of 8";
    EXPECT_EQ(reckoner.best(0, 0, 2)->questId, 2u) << "asked for one dungeon, the party is for it";
}

TEST_F(ExpeditionReckonerTest, AWornDungeonIsWorthMoreThanAFreshOne) {
    const CQuestData* cave = DatabaseQuest()->rowWithID(2);
    const CSoldierData* youth = DatabaseSoldier()->rowWithID(1);
    SaveUser()->setStaminaMax(12);
    const double fresh = reckoner.gainPerStamina(*cave, cave->hp, *youth, 3, 0, 0);
    const double worn = reckoner.gainPerStamina(*cave, 5, *youth, 3, 0, 0);
    EXPECT_GT(worn, fresh);
}

} // namespace
