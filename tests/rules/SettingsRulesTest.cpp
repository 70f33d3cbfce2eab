// The settings' switches and the item book's "seen" mark: each flips or clears one stored value,
// tells the new state and is on disk at once, before any scene change saves the game. And the gift
// gems held for room under the gem maximum, handed over as gems are spent.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <iterator>
#include <vector>

#include "RulesTestFixture.h"
#include "rules/CFloorRules.h"
#include "rules/CQuestRules.h"
#include "rules/CSalesRules.h"
#include "rules/CSettingsRules.h"

namespace {

struct Switch {
    const char* name;
    bool (*flip)();
    bool (*stored)();
};

const Switch kSwitches[] = {
    {"music", [] { return Savedata()->settings().switchBgmEnable(); }, [] { return SaveConfig()->getBgmEnable(); }},
    {"effects", [] { return Savedata()->settings().switchSeEnable(); }, [] { return SaveConfig()->getSeEnable(); }},
    {"sell-out notice", [] { return Savedata()->settings().switchSellsPushEnable(); },
     [] { return SaveConfig()->getSellsPushEnable(); }},
    {"stamina notice", [] { return Savedata()->settings().switchStaminaPushEnable(); },
     [] { return SaveConfig()->getStaminaPushEnable(); }},
};

class SettingsRulesTest : public RulesTest {
protected:
    // The player quits without another save and starts again.
    void reloadFromDisk() {
        CSavedata::resetSharedSavedata();
        mpRules = Savedata();
        ASSERT_TRUE(mpRules->doLoad());
    }
};

TEST_F(SettingsRulesTest, EachSwitchFlipsOnlyItsOwnSettingAndKeepsItAcrossARestart) {
    ASSERT_TRUE(mpRules->doLoad());
    for (size_t flipped = 0; flipped < std::size(kSwitches); ++flipped) {
        const Switch& toggle = kSwitches[flipped];
        SCOPED_TRACE(toggle.name);
        std::vector<bool> before;
        for (const Switch& other : kSwitches) before.push_back(other.stored());

        const bool now = toggle.flip();
        EXPECT_EQ(now, toggle.stored());
        EXPECT_NE(now, before[flipped]);

        reloadFromDisk();
        for (size_t other = 0; other < std::size(kSwitches); ++other) {
            const bool expected = other == flipped ? now : before[other];
            EXPECT_EQ(kSwitches[other].stored(), expected) << kSwitches[other].name;
        }
        // Back again, so the next switch starts from the defaults.
        EXPECT_EQ(toggle.flip(), !now);
    }
}

// A switch saves the whole game like any save point: after a save that failed, a record written
// alone would leave the stored settings with the others newer than their files, and a start that
// lost the settings would read records of two saves.
TEST_F(SettingsRulesTest, ASwitchAfterAFailedSaveWritesTheWholeGame) {
    ASSERT_TRUE(mpRules->doLoad());
    ASSERT_TRUE(mpRules->doSave());
    WriteUser()->addMoney(1234);
    engine::FileUtils::getInstance()->setWriteFault([](const std::string&) { return ENOSPC; });
    mpRules->doSave();
    mpRules->finishWrites();
    EXPECT_TRUE(mpRules->lastSaveFailure().has_value());
    engine::FileUtils::getInstance()->setWriteFault(nullptr);
    mpRules->settings().switchBgmEnable();
    mpRules->finishWrites();

    std::filesystem::remove(mDirectory.path() + "/settings.json");
    engine::UserDefault::resetInstance();
    reloadFromDisk();
    EXPECT_FALSE(SaveConfig()->getBgmEnable());
    EXPECT_EQ(SaveUser()->getMoney(), 1234u);
}

TEST_F(SettingsRulesTest, ASwitchBeforeTheGameIsLoadedWritesNothing) {
    EXPECT_FALSE(mpRules->settings().switchBgmEnable());
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(mDirectory.path() + "/config.dat"));
}

TEST_F(SettingsRulesTest, ASeenItemLosesItsNewMarkOnDisk) {
    ASSERT_TRUE(mpRules->doLoad());
    mpRules->sales().onGetItem(3, 1);
    ASSERT_TRUE(SaveItem()->isNew(3));
    mpRules->doSave();

    EXPECT_TRUE(mpRules->settings().markItemSeen(3));
    EXPECT_FALSE(SaveItem()->isNew(3));
    reloadFromDisk();
    EXPECT_FALSE(SaveItem()->isNew(3));
    EXPECT_TRUE(SaveItem()->getVisible(3)) << "only the mark goes";
}

TEST_F(SettingsRulesTest, AnItemOutsideTheTableIsRefused) {
    ASSERT_TRUE(mpRules->doLoad());
    EXPECT_FALSE(mpRules->settings().markItemSeen(0));
    EXPECT_FALSE(mpRules->settings().markItemSeen(SaveItem()->unitCount() + 1));
}

// Every gem spent makes room for one held: the purse stays full while gift gems wait.
TEST_F(SettingsRulesTest, SpendingGemsHandsOverHeldGiftGemsIntoTheRoomItMakes) {
    struct Spending {
        const char* name;
        std::function<bool()> spend;
    };
    const Spending spendings[] = {
        {"an advertisement", [] { return Savedata()->floor().advertise() == nPurchaseResult::kDone; }},
        {"a stamina refill", [] { return Savedata()->quests().refill() == CQuestRules::kRefillOk; }},
    };
    struct Case {
        unsigned gems;
        unsigned held;
        unsigned gemsAfter;
        unsigned heldAfter;
    };
    const Case cases[] = {
        {CSavedataUser::kGemLimit, 3, CSavedataUser::kGemLimit, 2},
        {CSavedataUser::kGemLimit, 1, CSavedataUser::kGemLimit, 0},
        {CSavedataUser::kGemLimit, 0, CSavedataUser::kGemLimit - 1, 0},
        {40, 0, 39, 0},
    };
    ASSERT_TRUE(mpRules->doLoad());
    for (const Spending& spending : spendings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(spending.name) + " with " + std::to_string(c.held) + " held");
            WriteUser()->setGem(c.gems);
            WriteUser()->setHeldGiftGem(c.held);
            WriteUser()->setStamina(0);
            WriteShop()->setFeverTime(0);
            WriteShop()->setFeverPoint(0);
            ASSERT_TRUE(spending.spend());
            EXPECT_EQ(SaveUser()->getGem(), c.gemsAfter);
            EXPECT_EQ(SaveUser()->getHeldGiftGem(), c.heldAfter);
        }
    }
}

} // namespace
