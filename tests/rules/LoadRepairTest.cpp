// The repair after loading: stored bonus values are raised to what the earned bonuses give.
#include "RulesTestFixture.h"

#include <fstream>

#include "engine/base/UserDefault.h"
#include "rules/CQuestRules.h"
#include "support/RecordWriter.h"

namespace {

// Earned bonuses of the stamina kind worth 5 in all: 薬草 (+1), 青の結晶 (+2), ドラゴンの鱗 (+2).
constexpr unsigned kStaminaItems[] = {1, 12, 13};

} // namespace

class LoadRepairTest : public RulesTest {
protected:
    // Writes the game as `change` leaves it, then loads it as a new start would.
    template <class Change>
    bool saveAndLoad(Change change) {
        EXPECT_TRUE(mpRules->doLoad());
        change();
        EXPECT_TRUE(mpRules->doSave());
        CSavedata::resetSharedSavedata();
        engine::UserDefault::resetInstance();
        mpRules = Savedata();
        return mpRules->doLoad();
    }
};

TEST_F(LoadRepairTest, StoredValuesAreRaisedNeverLowered) {
    struct Case {
        unsigned storedCap;
        unsigned loadedCap;
    };
    for (const Case& c : {Case{12, 15}, Case{20, 20}}) {
        SCOPED_TRACE(c.storedCap);
        ASSERT_TRUE(saveAndLoad([&] {
            for (unsigned item : kStaminaItems) WriteItem()->setGotBonus(item, true);
            WriteUser()->setStaminaMax(c.storedCap);
        }));
        EXPECT_EQ(SaveUser()->getStaminaMax(), c.loadedCap);
        EXPECT_EQ(SaveShop()->getGrowLevel(), 3u);
    }
}

TEST_F(LoadRepairTest, EveryBonusKindIsRepairedFromItsItems) {
    ASSERT_TRUE(saveAndLoad([] {
        // 虹の結晶 healing +5, 鮮やかな羽根 fever +5, 天使の翼 capacity +1, ショートソード attack +2,
        // 皮の鎧 and 鉄の盾 wage discount +5 each; the attack bonus was stored higher already.
        for (unsigned item : {16u, 8u, 40u, 6u, 7u, 15u}) WriteItem()->setGotBonus(item, true);
        WriteUser()->setBonusSoldierOffense(9);
        WriteShop()->setGrowLevel(2);
    }));
    EXPECT_EQ(SaveUser()->getStaminaMax(), 10u);
    EXPECT_EQ(SaveUser()->getBonusHealing(), 5u);
    EXPECT_EQ(SaveUser()->getBonusFeverTime(), 5u);
    EXPECT_EQ(SaveUser()->getBonusSoldierCapacity(), 1u);
    EXPECT_EQ(SaveUser()->getBonusSoldierOffense(), 9u);
    EXPECT_EQ(SaveUser()->getBonusSoldierCost(), 10u);
    EXPECT_EQ(SaveShop()->getGrowLevel(), 6u);
}

TEST_F(LoadRepairTest, ClearedDungeonsAddMercenaryCapacity) {
    ASSERT_TRUE(saveAndLoad([] {
        WriteUser()->setQuestCleared(1, true);
        WriteUser()->setQuestCleared(4, true);
    }));
    EXPECT_EQ(SaveUser()->getBonusSoldierCapacity(), 2u);
    EXPECT_EQ(mpRules->quests().getSoldierCapacity(), 3u);
    EXPECT_EQ(SaveShop()->getGrowLevel(), 0u);
}

TEST_F(LoadRepairTest, AFailedLoadSkipsTheRepair) {
    ASSERT_TRUE(mpRules->doLoad());
    for (unsigned item : kStaminaItems) WriteItem()->setGotBonus(item, true);
    ASSERT_TRUE(mpRules->doSave());
    CSavedata::resetSharedSavedata();
    // Every copy of the user record is unreadable.
    engine::UserDefault::resetInstance();
    engine::UserDefault::getInstance()->setStringForKey("user.dat", "not a save");
    for (const char* name : {"user.dat", "user.dat2"}) std::ofstream(mDirectory.file(name)) << "not a save";

    mpRules = Savedata();
    EXPECT_FALSE(mpRules->doLoad());
    EXPECT_TRUE(SaveItem()->isGotBonus(1));
    EXPECT_EQ(SaveUser()->getStaminaMax(), 10u);
    EXPECT_EQ(SaveShop()->getGrowLevel(), 0u);
}
