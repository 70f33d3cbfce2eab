// The settings' switches and the item book's "seen" mark: each flips or clears one stored value,
// tells the new state and is on disk at once, before any scene change saves the game.
#include <vector>

#include "RulesTestFixture.h"

namespace {

struct Switch {
    const char* name;
    bool (CSavedataUtility::*flip)();
    bool (CSavedataConfig::*stored)() const;
};

const Switch kSwitches[] = {
    {"music", &CSavedataUtility::switchBgmEnable, &CSavedataConfig::getBgmEnable},
    {"effects", &CSavedataUtility::switchSeEnable, &CSavedataConfig::getSeEnable},
    {"sell-out notice", &CSavedataUtility::switchSellsPushEnable, &CSavedataConfig::getSellsPushEnable},
    {"stamina notice", &CSavedataUtility::switchStaminaPushEnable, &CSavedataConfig::getStaminaPushEnable},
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
    for (const Switch& toggle : kSwitches) {
        SCOPED_TRACE(toggle.name);
        ASSERT_TRUE(mpRules->doLoad());
        const CSavedataConfig* config = SaveConfig();
        std::vector<bool> before;
        for (const Switch& other : kSwitches) before.push_back((config->*other.stored)());

        const bool now = (mpRules->*toggle.flip)();
        EXPECT_EQ(now, (config->*toggle.stored)());
        EXPECT_NE(now, before[&toggle - kSwitches]);

        reloadFromDisk();
        for (const Switch& other : kSwitches) {
            const bool expected = &other == &toggle ? now : before[&other - kSwitches];
            EXPECT_EQ((SaveConfig()->*other.stored)(), expected) << other.name;
        }
        // Back again, so the next switch starts from the defaults.
        EXPECT_EQ((mpRules->*toggle.flip)(), !now);
    }
}

TEST_F(SettingsRulesTest, ASwitchBeforeTheGameIsLoadedWritesNothing) {
    EXPECT_FALSE(mpRules->switchBgmEnable());
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(mDirectory.path() + "/config.dat"));
}

TEST_F(SettingsRulesTest, ASeenItemLosesItsNewMarkOnDisk) {
    ASSERT_TRUE(mpRules->doLoad());
    mpRules->onGetItem(3, 1);
    ASSERT_TRUE(SaveItem()->isNew(3));
    mpRules->doSave();

    EXPECT_TRUE(mpRules->markItemSeen(3));
    EXPECT_FALSE(SaveItem()->isNew(3));
    reloadFromDisk();
    EXPECT_FALSE(SaveItem()->isNew(3));
    EXPECT_TRUE(SaveItem()->getVisible(3)) << "only the mark goes";
}

TEST_F(SettingsRulesTest, AnItemOutsideTheTableIsRefused) {
    ASSERT_TRUE(mpRules->doLoad());
    EXPECT_FALSE(mpRules->markItemSeen(0));
    EXPECT_FALSE(mpRules->markItemSeen(SaveItem()->unitCount() + 1));
}

} // namespace
