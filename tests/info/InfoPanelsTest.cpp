// The statistics with the renaming, and the settings' switches.
#include <string>

#include "InfoTestFixture.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/NullAudioBackend.h"
#include "engine/ui/ControlButton.h"
#include "info/CInfoConfig.h"
#include "info/CInfoShopData.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "sound/CShopSound.h"
#include "story/StoryScreens.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"
#include "support/ScreenRects.h"

namespace {

using Kind = engine::NullAudioBackend::Call::Kind;

// Writes values into the player's records, opens a panel by tapping and compares the text and
// pictures found by node path. The statistics tests write their records before opening the tab,
// because the panel keeps its figures as first read; the renaming test relies on that too.
// InfoConfigTest starts with the settings open and an emptied sound log, so its tests see just
// what their own taps cause.
std::string labelText(const scene_test::SceneHarness& game, const std::string& path) {
    auto* label = dynamic_cast<engine::LabelTTF*>(game.find(path));
    // A missing node, or one that is no label, gives a text with the path in it, so a failed
    // comparison names the node.
    return label ? label->getString() : "(no label " + path + ")";
}



TEST_F(InfoTest, TheStatisticsShowTheLogsTotalsWithTheirUnits) {
    // The figures all differ, so a label that showed another field's total would be caught.
    CSavedataLog* log = WriteLog();
    log->setSells(123456);
    log->setSellCount(321);
    log->setVisitorCount(4000);
    log->setFeverCount(7);
    log->setCallCount(12);
    log->setQuestCount(30);
    log->setSoldierCount(5);
    log->setSoldierCost(2500);
    log->setAdviserSells(990);
    log->setAdviserPocketMoney(150);
    WriteUser()->setName("ひだまり堂");
    ASSERT_NE(openInfo(), nullptr);
    ASSERT_TRUE(game.tap("InfoMenu/201"));

    struct Case {
        const char* member;
        const char* shown;
    };
    // The member is also the node's name under InfoShopData. The number is shown without
    // separators and with its unit directly after it: 123456 becomes "123456G".
    for (const Case c : {Case{"mpName", "ひだまり堂"}, Case{"mpTotalSells", "123456G"}, Case{"mpTotalSellCount", "321コ"},
                         Case{"mpVisitorCount", "4000人"}, Case{"mpFeverCount", "7回"}, Case{"mpCallCount", "12回"},
                         Case{"mpQuestCount", "30回"}, Case{"mpSoldierCount", "5人"}, Case{"mpSoldierCost", "2500G"},
                         Case{"mpAdviserSells", "990G"}, Case{"mpAdviserPocketMoney", "150G"}}) {
        EXPECT_EQ(labelText(game, std::string("InfoShopData/") + c.member), c.shown) << c.member;
    }
}

TEST_F(InfoTest, EachRepaidDebtShowsItsTreasureInARow) {
    struct Case {
        unsigned progress;
        unsigned treasures;
    };
    // The number of treasures is one less than the progress, and 0 stays 0: progress 1 shows none
    // yet, progress 4 shows three and progress 7 shows six.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{4, 3}, Case{7, 6}}) {
        SCOPED_TRACE(c.progress);
        WriteUser()->setStoryProgress(c.progress);
        ASSERT_NE(openInfo(), nullptr);
        ASSERT_TRUE(game.tap("InfoMenu/201"));
        const engine::Node* caption = testing_support::labelReading(game.find("InfoShopData"), "返済のあかし");
        ASSERT_NE(caption, nullptr);
        const engine::Rect column = testing_support::screenRect(caption);
        // The caption's own surroundings set the limits for the row, so the test holds no fixed
        // coordinates for the panel.
        const engine::Rect frame = testing_support::innermostFrameAround(game.find("InfoShopData"), column);
        const engine::Sprite* before = nullptr;
        // Runs to 7 although six is the highest count expected, so a treasure too many is noticed
        // even at progress 7.
        for (unsigned step = 1; step <= 7; ++step) {
            auto* treasure = dynamic_cast<engine::Sprite*>(game.find("InfoShopData/treasure" + std::to_string(step)));
            // Checks presence and absence together: with progress 4, steps 1 to 3 must have a
            // sprite and steps 4 to 7 must have none.
            ASSERT_EQ(treasure != nullptr, step <= c.treasures) << step;
            if (!treasure) continue;
            // A row under the caption, starting at its column, evenly spaced and inside the frame.
            const engine::Rect place = testing_support::screenRect(treasure);
            EXPECT_TRUE(testing_support::liesInside(place, frame)) << step;
            // y grows upwards, so the treasure's top edge has to be lower than the caption's
            // bottom edge.
            EXPECT_LT(place.getMaxY(), column.getMinY()) << step;
            // The first treasure is measured against the caption, each later one against its
            // neighbour on the left.
            if (!before) {
                EXPECT_GE(place.getMinX(), column.getMinX());
            } else {
                EXPECT_EQ(treasure->getPosition().y, before->getPosition().y) << step;
                EXPECT_EQ(treasure->getPosition().x - before->getPosition().x, CInfoShopData::kTreasureSpacing) << step;
                // Even spacing alone would still allow overlapping pictures, so the rectangles are
                // compared as well.
                EXPECT_TRUE(testing_support::apart(place, testing_support::screenRect(before))) << step;
            }
            before = treasure;
            // Step 3 gives spitem_03.png; the fixed 0 is enough because the steps have one digit.
            const std::string frame = "spitem_0" + std::to_string(step) + ".png";
            EXPECT_EQ(treasure->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
        }
    }
}

TEST_F(InfoTest, RenamingPushesTheNamingSceneAndTheNewNameShowsOnReturn) {
    WriteUser()->setName("ひだまり堂");
    CInfoScene* info = openInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(game.tap("InfoMenu/201"));
    // Kept to compare with the label after the return, when the log holds another total.
    const std::string sells = labelText(game, "InfoShopData/mpTotalSells");

    ASSERT_TRUE(game.tap("InfoShopData/2")) << "the rename button";
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kRename);
    // Read before the game runs on, while the click is still the last call recorded.
    EXPECT_EQ(game.audio().calls().back().name, "se_click.ogg");
    game.run(0.5f);
    ASSERT_NE(game.runningScene(), info) << "the naming scene over the info tab";

    // What the naming scene does when the player confirms a new name.
    ASSERT_EQ(Savedata()->story().renameShop("こもれび商会"), CStoryRules::kNameStored);
    // A total that differs from the one on show: if the panel read its figures again on return,
    // the label would change to "999G".
    WriteLog()->setSells(999);
    CSceneFlow::popWindowScene();
    // Gives the pop its frames to take effect before the running scene is looked at.
    game.step(2);
    ASSERT_EQ(game.runningScene(), info);
    EXPECT_EQ(labelText(game, "InfoShopData/mpName"), "こもれび商会");
    EXPECT_EQ(labelText(game, "InfoShopData/mpTotalSells"), sells) << "the figures stay as they were read";
}

class InfoConfigTest : public InfoTest {
protected:
    void SetUp() override {
        InfoTest::SetUp();
        ASSERT_NE(openInfo(), nullptr);
        ASSERT_TRUE(game.tap("InfoMenu/202"));
        // Opening the tab and tapping through to the settings make sounds of their own, which
        // played would otherwise find.
        game.audio().clearCalls();
    }
    // Without the button the result is neither "ON" nor "OFF", so the comparison fails instead of
    // following a null pointer.
    std::string title(const char* member) const {
        auto* button = dynamic_cast<engine::ControlButton*>(game.find(std::string("InfoConfig/") + member));
        return button ? button->getTitleForState(engine::Control::State::Normal) : "(no button)";
    }
    // Looks through all calls since the log was last cleared, in no particular order. An empty
    // name matches any: played(Kind::PlayEffect) asks whether there was an effect at all.
    bool played(Kind kind, const std::string& name = {}) const {
        for (const auto& call : game.audio().calls()) {
            if (call.kind == kind && (name.empty() || call.name == name)) return true;
        }
        return false;
    }
};

TEST_F(InfoConfigTest, EachSwitchFlipsItsSettingAndItsTitleBothWays) {
    struct Case {
        const char* member;
        // A pointer to the getter lets one loop serve four settings. Where it is used, the
        // brackets around SaveConfig()->*c.stored are needed, because the call would otherwise
        // bind first.
        bool (CSavedataConfig::*stored)() const;
    };
    for (const Case c : {Case{"mpBgmButton", &CSavedataConfig::getBgmEnable}, Case{"mpSeButton", &CSavedataConfig::getSeEnable},
                         Case{"mpSellPushButton", &CSavedataConfig::getSellsPushEnable},
                         Case{"mpStaminaPushButton", &CSavedataConfig::getStaminaPushEnable}}) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(title(c.member), "ON");
        ASSERT_TRUE(game.tap(std::string("InfoConfig/") + c.member));
        // The stored setting and the title are checked separately, since either could change
        // without the other.
        EXPECT_FALSE((SaveConfig()->*c.stored)());
        EXPECT_EQ(title(c.member), "OFF");
        ASSERT_TRUE(game.tap(std::string("InfoConfig/") + c.member));
        EXPECT_TRUE((SaveConfig()->*c.stored)());
        EXPECT_EQ(title(c.member), "ON");
    }
}

TEST_F(InfoConfigTest, MusicStopsAtOnceAndStartsTheShopTuneAgain) {
    ASSERT_TRUE(game.tap("InfoConfig/mpBgmButton"));
    EXPECT_TRUE(played(Kind::StopMusic));
    EXPECT_EQ(CShopSound::sharedInstance()->getCurrentBgm(), CShopSound::kBgmNone);

    // Leaves just the second tap's calls, so the music found below was started by switching it on
    // again.
    game.audio().clearCalls();
    ASSERT_TRUE(game.tap("InfoConfig/mpBgmButton"));
    EXPECT_TRUE(played(Kind::PlayMusic, "bgm_shop.ogg"));
    EXPECT_EQ(CShopSound::sharedInstance()->getCurrentBgm(), CShopSound::kBgmShop);
}

TEST_F(InfoConfigTest, SwitchingEffectsOffIsSilentAndSwitchingThemOnIsHeard) {
    ASSERT_TRUE(game.tap("InfoConfig/mpSeButton"));
    // The log is not cleared after this: no effect has been played so far, so the click found
    // below must come from the second tap. Both results need the setting to change before the
    // click is played.
    EXPECT_FALSE(played(Kind::PlayEffect));
    ASSERT_TRUE(game.tap("InfoConfig/mpSeButton"));
    EXPECT_TRUE(played(Kind::PlayEffect, "se_click.ogg"));
}

TEST_F(InfoConfigTest, TheSupportIDIsShown) {
    // Written after SetUp opened the panel, so the label has to take up the new ID while open; the
    // tap on a switch comes before the check for that reason.
    WriteUser()->setSupportID("ZX98");
    ASSERT_TRUE(game.tap("InfoConfig/mpSellPushButton"));
    EXPECT_EQ(labelText(game, "InfoConfig/mpSupportID"), "ZX98");
}

} // namespace
