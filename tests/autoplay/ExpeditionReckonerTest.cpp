// The scripted player's reckoning of an expedition: which dungeon, which mercenaries and how many,
// from the records as a player reads them off the screens.
#include <gtest/gtest.h>

#include "autoplay/CExpeditionReckoner.h"
#include "data/CDatabase.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

namespace {

// Each test writes a shop's state into the user and shop records, then checks which dungeon,
// mercenary kind and party size the reckoner picks, or compares two gains directly. The game is
// launched first because the records and database rows come from it. With every dungeon marked
// explored at the start, choices rest on gain unless a test clears a mark.
class ExpeditionReckonerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        game.run(3.0f);
        // Every dungeon explored, so that none is tried merely for being new.
        for (unsigned quest = 1; quest <= DatabaseQuest()->numData(); ++quest) WriteUser()->setQuestRareCount(quest, 1);
    }

    scene_test::SceneHarness game;
    // Tests call best() repeatedly on this one object while changing the records in between, so
    // its answer has to follow their present state.
    CExpeditionReckoner reckoner;
};

TEST_F(ExpeditionReckonerTest, ANewShopWithAnEmptyPurseSendsTheFreeMercenariesToTheFirstDungeon) {
    WriteUser()->setStoryProgress(1);
    WriteUser()->setMoney(0);
    const auto choice = reckoner.best();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->questId, 1u);
    EXPECT_EQ(choice->soldierId, 1u) << "the only kind a purse of 0 G pays";
    // Free hires leave the purse untouched, so the party fills the whole capacity.
    EXPECT_EQ(choice->hires, Savedata()->quests().getSoldierCapacity());
    EXPECT_GT(choice->gainPerStamina, 0.0);
}

TEST_F(ExpeditionReckonerTest, TheWagesOfTheChosenPartyAreNeverMoreThanThePurse) {
    WriteUser()->setStoryProgress(7);
    WriteShop()->setGrowLevel(40);
    WriteUser()->setBonusSoldierCapacity(8);
    WriteUser()->setStaminaMax(40);
    // At 0 G the two checks below together demand a kind that costs nothing: with at least one
    // hire, any wage would exceed the purse.
    for (const unsigned money : {0u, 120u, 1000u, 100000u}) {
        WriteUser()->setMoney(money);
        const auto choice = reckoner.best();
        ASSERT_TRUE(choice.has_value()) << money;
        const CSoldierData* kind = DatabaseSoldier()->rowWithID(choice->soldierId);
        EXPECT_LE(kind->cost * choice->hires, money) << "with " << money << " G";
        EXPECT_GE(choice->hires, 1u);
    }
}

TEST_F(ExpeditionReckonerTest, AStrongPartyGoesWhereTheItemsAreDearAndAWeakOneDoesNot) {
    WriteUser()->setStoryProgress(7);
    WriteUser()->setStaminaMax(40);
    // A purse this full keeps wages from deciding, leaving party strength to make the difference
    // between the two choices.
    WriteUser()->setMoney(10000000);
    WriteShop()->setGrowLevel(0);
    WriteUser()->setBonusSoldierCapacity(0);
    EXPECT_EQ(reckoner.best()->questId, 1u) << "one idle youth beats nothing but the forest";
    WriteShop()->setGrowLevel(40);
    WriteUser()->setBonusSoldierCapacity(8);
    WriteUser()->setBonusSoldierOffense(45);
    EXPECT_GE(reckoner.best()->questId, 5u) << "nine heroes are wasted on the forest";
}

TEST_F(ExpeditionReckonerTest, ADungeonNeverEnteredIsTriedOnceAndADungeonBeyondTheStaminaNever) {
    WriteUser()->setStoryProgress(3);
    // Undoes the explored mark from SetUp for dungeon 3 alone.
    WriteUser()->setQuestRareCount(3, 0);
    EXPECT_EQ(reckoner.best()->questId, 3u);
    WriteUser()->setStaminaMax(8);
    EXPECT_NE(reckoner.best()->questId, 3u) << "a dungeon of cost 9 is out of a stamina of 8";
    // The third argument confines the choice to dungeon 2.
    EXPECT_EQ(reckoner.best(0, 0, 2)->questId, 2u) << "asked for one dungeon, the party is for it";
}

TEST_F(ExpeditionReckonerTest, AWornDungeonIsWorthMoreThanAFreshOne) {
    const CQuestData* cave = DatabaseQuest()->rowWithID(2);
    const CSoldierData* youth = DatabaseSoldier()->rowWithID(1);
    WriteUser()->setStaminaMax(12);
    const double fresh = reckoner.gainPerStamina(*cave, cave->hp, *youth, 3, 0, 0);
    // Same three youths and same dungeon; only the hit points left differ, 5 against the full
    // cave->hp.
    const double worn = reckoner.gainPerStamina(*cave, 5, *youth, 3, 0, 0);
    EXPECT_GT(worn, fresh);
}

} // namespace
