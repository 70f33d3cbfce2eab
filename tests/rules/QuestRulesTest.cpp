// The expedition rules: what departure takes, the gem for a full stamina, the dungeon's item draw
// with its rare item every 250th find, and the one-time grant of a first clear.
#include "RulesTestFixture.h"

#include <set>

#include "rules/CQuestRules.h"
#include "support/RecordWriter.h"

namespace {

class QuestRulesTest : public RulesTest {
protected:
    // Asks mpRules on each call, so it follows a test that replaces the savedata. Each call yields
    // a separate object, yet effects carry over from one to the next because they are kept in the
    // savedata.
    CQuestRules rules() { return mpRules->quests(); }
};

// Rounding down happens before the wages are added up: at a bonus of 15, three mercenaries at 50
// cost 3 x 42 = 126, not the 127 that rounding the total of 127.5 would give.
TEST_F(QuestRulesTest, TheWageDiscountIsTruncatedPerMercenary) {
    struct Case {
        unsigned costBonus;
        unsigned wage;
        unsigned paid;
    };
    // 0.85 in single precision times 50 is 42.49..., and times 300 is 254.99...: truncated either way.
    const Case cases[] = {{0, 50, 50}, {15, 50, 42}, {15, 300, 255}, {15, 0, 0}, {100, 600, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costBonus);
        WriteUser()->setBonusSoldierCost(c.costBonus);
        EXPECT_EQ(rules().discountedWage(c.wage), c.paid) << c.wage;
    }
}

TEST_F(QuestRulesTest, DepartureTakesStaminaAndWagesTogetherOrNothingAtAll) {
    struct Case {
        const char* name;
        unsigned stamina;
        unsigned money;
        unsigned partySize;
        CQuestRules::nDepartResult result;
    };
    // Each refused row fails a single condition and meets the other two. The purse of 125 is one
    // short, while the last row covers stamina and wages exactly and ends with 0 of both.
    const Case cases[] = {
        {"nobody hired", 10, 500, 0, CQuestRules::kDepartNoParty},
        {"wages above the purse", 10, 125, 3, CQuestRules::kDepartNoMoney},
        {"too little stamina", 2, 500, 3, CQuestRules::kDepartNoStamina},
        {"everything covered", 3, 126, 3, CQuestRules::kDepartOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteUser()->setStamina(c.stamina);
        WriteUser()->setMoney(c.money);
        WriteLog()->setQuestCount(0);
        WriteLog()->setSoldierCost(0);
        WriteLog()->setSoldierCount(0);
        // The second argument is the wage total for the whole party, so the purse drops by 126
        // whatever the party size. The size itself goes only into the mercenary count.
        EXPECT_EQ(rules().depart(3, 126, c.partySize), c.result);
        const bool paid = c.result == CQuestRules::kDepartOk;
        // On a refusal all five values must be as before. Taking the stamina first and then
        // finding the purse too small would show up here.
        EXPECT_EQ(SaveUser()->getStamina(), paid ? c.stamina - 3 : c.stamina);
        EXPECT_EQ(SaveUser()->getMoney(), paid ? c.money - 126 : c.money);
        EXPECT_EQ(SaveLog()->getQuestCount(), paid ? 1u : 0u);
        EXPECT_EQ(SaveLog()->getSoldierCost(), paid ? 126u : 0u);
        EXPECT_EQ(SaveLog()->getSoldierCount(), paid ? 3u : 0u);
    }
}

TEST_F(QuestRulesTest, OneGemFillsTheStaminaAndASecondConfirmationCostsNothing) {
    WriteUser()->setStaminaMax(30);
    WriteUser()->setStamina(4);
    WriteUser()->setGem(2);
    // The check only reports what refill() would answer. Had it spent a gem as well, none would be
    // left after the refill below.
    EXPECT_EQ(rules().checkRefill(), CQuestRules::kRefillOk);
    EXPECT_EQ(rules().refill(), CQuestRules::kRefillOk);
    EXPECT_EQ(SaveUser()->getStamina(), 30u);
    EXPECT_EQ(SaveUser()->getGem(), 1u);
    // A gem is still there, so the refusal comes from the full stamina and not from a lack of
    // gems.
    EXPECT_EQ(rules().refill(), CQuestRules::kRefillNotNeeded);
    EXPECT_EQ(SaveUser()->getGem(), 1u);
}

// No gem is set because a new savedata starts with none. The count is unsigned, so taking one
// anyway would wrap around instead of going below 0.
TEST_F(QuestRulesTest, WithoutAGemNothingIsRefilled) {
    WriteUser()->setStamina(1);
    EXPECT_EQ(rules().refill(), CQuestRules::kRefillNoGem);
    EXPECT_EQ(SaveUser()->getStamina(), 1u);
    EXPECT_EQ(SaveUser()->getGem(), 0u);
}

TEST_F(QuestRulesTest, TheStaminaMustCoverTheDungeonsCost) {
    WriteUser()->setStaminaMax(30);
    WriteUser()->setStamina(6);
    EXPECT_TRUE(rules().hasStaminaFor(1));
    EXPECT_TRUE(rules().hasStaminaFor(2)) << "exactly the cost is enough";
    EXPECT_FALSE(rules().hasStaminaFor(3));
    // An unknown dungeon has no cost to compare with, and the answer is no rather than a cost of 0
    // that any stamina would cover.
    EXPECT_FALSE(rules().hasStaminaFor(7)) << "no such dungeon";
}

TEST_F(QuestRulesTest, TheTwoHundredFiftiethFindIsTheRareItemAndTheCountSurvivesARestart) {
    ASSERT_TRUE(mpRules->doLoad());
    // Two short of 250, so the next find still only counts up and the one after it is the rare
    // one.
    WriteUser()->setQuestRareCount(1, 248);
    // The item is not checked, as this find is an ordinary random one. Only the count matters
    // here.
    rules().drawItem(1);
    EXPECT_EQ(SaveUser()->getQuestRareCount(1), 249u);
    ASSERT_TRUE(mpRules->doSave());

    // Discards the game in memory, so the 249 below can only come from what was saved.
    CSavedata::resetSharedSavedata();
    mpRules = Savedata();
    ASSERT_TRUE(mpRules->doLoad());
    EXPECT_EQ(SaveUser()->getQuestRareCount(1), 249u);
    EXPECT_EQ(rules().drawItem(1), 8u) << "鮮やかな羽根, the forest's last item";
    // The rare find starts the count again, so the next one is another 250 finds away.
    EXPECT_EQ(SaveUser()->getQuestRareCount(1), 0u);
    EXPECT_EQ(SaveUser()->getQuestRareCount(2), 0u) << "each dungeon counts its own finds";
}

// Over the shipped tables: each dungeon's finds are items of that dungeon, and every one of them
// turns up sooner or later.
TEST_F(QuestRulesTest, DrawsComeOnlyFromTheDungeonsOwnItemsAndReachEachOfThem) {
    for (const auto& quest : DatabaseQuest()->allData()) {
        SCOPED_TRACE(quest->name);
        std::set<unsigned> drawn;
        // The rare item is certain to come by the 250th find at the latest. The many further draws
        // are for the ordinary items, which depend on chance.
        for (int i = 0; i < 3000; ++i) {
            const unsigned id = rules().drawItem(quest->id);
            // Has to be an ASSERT, since the next line dereferences the row.
            ASSERT_NE(DatabaseItem()->rowWithID(id), nullptr);
            EXPECT_EQ(DatabaseItem()->rowWithID(id)->quest, quest->id);
            drawn.insert(id);
        }
        // The opposite direction: the loop above shows that nothing foreign is drawn, this one
        // that none of the dungeon's own items is out of reach.
        for (const auto& item : DatabaseItem()->allData()) {
            if (item->quest != quest->id) continue;
            EXPECT_EQ(drawn.count(item->id), 1u) << item->name << " never found";
        }
    }
    EXPECT_EQ(rules().drawItem(DatabaseQuest()->numData() + 1), 0u) << "a dungeon without items draws nothing";
}

TEST_F(QuestRulesTest, FoundItemsJoinTheStockAtOnce) {
    rules().recordFoundItem(5, 2);
    // A second find of the same item adds to the stock, 2 + 1 = 3, instead of replacing it.
    rules().recordFoundItem(5, 1);
    EXPECT_EQ(SaveItem()->getStock(5), 3u);
    // The visible flag is what makes an item count as found in the mission draw and the progress
    // summary.
    EXPECT_TRUE(SaveItem()->getVisible(5));
}

// Capacity starts at 1 and grows by one for each dungeon cleared. The return value tells whether
// this clear was the first, so the repeat gives false and capacity stays at 2.
TEST_F(QuestRulesTest, OnlyTheFirstClearOfADungeonGrantsAMercenaryPlace) {
    EXPECT_TRUE(rules().recordSuccess(3));
    EXPECT_TRUE(SaveUser()->getQuestCleared(3));
    EXPECT_EQ(mpRules->quests().getSoldierCapacity(), 2u);
    EXPECT_FALSE(rules().recordSuccess(3));
    EXPECT_EQ(mpRules->quests().getSoldierCapacity(), 2u);
    EXPECT_TRUE(rules().recordSuccess(4));
    EXPECT_EQ(mpRules->quests().getSoldierCapacity(), 3u);
}

} // namespace
