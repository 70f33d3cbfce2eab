// The wall clock jumping while the game is played, in the shop and in the middle of an expedition:
// a day, a year, back to 1970 and forward to 2037, each followed by a trip to the background and
// back, more play, and the clock set right again. Nothing the player owns may move the wrong way
// or wrap, no daily reward may be had twice, and what was saved must load again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/CDatabase.h"
#include "engine/base/Clock.h"
#include "flow/CSceneFlow.h"
#include "quest/QuestSceneFixture.h"
#include "rules/CMissionRules.h"
#include "rules/CSalesRules.h"
#include "support/RecordWriter.h"

namespace {

enum class Place { kShop, kExpedition };

struct ClockJump {
    const char* name;
    // Where the clock goes: an offset from the time of play, or a moment of its own.
    bool absolute;
    int64_t seconds;
};

constexpr int64_t kDay = 86400;

const ClockJump kJumps[] = {
    {"ADayForward", false, kDay},
    {"AYearForward", false, 365 * kDay},
    {"ADayBack", false, -kDay},
    {"BackTo1970", true, kDay + 3600},
    {"ForwardTo2037", true, 2114380800},
};

// What the player owns or has been given, read from the records.
struct Holdings {
    unsigned money = 0;
    unsigned poolMoney = 0;
    unsigned gems = 0;
    unsigned stamina = 0;
    unsigned playDay = 0;
    unsigned itemsOwned = 0;
    unsigned shelfUnits = 0;
    unsigned unitsSold = 0;
    unsigned questCount = 0;

    static Holdings now() {
        Holdings held;
        held.money = SaveUser()->getMoney();
        held.poolMoney = SaveShop()->getPoolMoney();
        held.gems = SaveUser()->getGem();
        held.stamina = SaveUser()->getStamina();
        held.playDay = SaveTime()->getPlayDay();
        for (const auto& item : DatabaseItem()->allData()) held.itemsOwned += SaveItem()->getStock(item->id);
        for (unsigned shelf = 1; shelf <= SaveShop()->getShelfLevel(); ++shelf) held.shelfUnits += SaveShop()->getStock(shelf);
        held.unitsSold = SaveLog()->getSellCount();
        held.questCount = SaveLog()->getQuestCount();
        return held;
    }
};

// Everything that may only grow, grew or stayed; the stamina stays within its maximum; every sale
// took a unit off a shelf, so nothing was sold twice.
void expectNothingWentBackwards(const Holdings& before, const Holdings& after) {
    EXPECT_GE(after.money + after.poolMoney, before.money + before.poolMoney);
    EXPECT_EQ(after.gems, before.gems) << "time alone never gives or takes a gem";
    EXPECT_LE(after.stamina, SaveUser()->getStaminaMax());
    EXPECT_GE(after.playDay, before.playDay);
    EXPECT_LE(after.shelfUnits, before.shelfUnits);
    EXPECT_EQ(after.unitsSold - before.unitsSold, before.shelfUnits - after.shelfUnits);
    EXPECT_EQ(after.questCount, before.questCount);
}

class ClockJumpTest : public QuestSceneTest, public ::testing::WithParamInterface<std::tuple<Place, ClockJump>> {
protected:
    Place place() const { return std::get<0>(GetParam()); }
    const ClockJump& jump() const { return std::get<1>(GetParam()); }

    // A game partway through a day: stamina spent, goods on a shelf, today's targets met and
    // their gem taken.
    void prepareDay() {
        WriteUser()->setStamina(4);
        WriteUser()->setMoney(500);
        const unsigned item = DatabaseItem()->allData().front()->id;
        WriteItem()->addStock(item, 6);
        Savedata()->sales().setItemToShelf(1, item, 6);
        for (unsigned mission = 1; mission <= CSavedataToday::kMissionCount; ++mission) {
            WriteToday()->setMissionCurrent(mission, SaveToday()->getMissionNorm(mission));
        }
        ASSERT_EQ(Savedata()->missions().claimMissionBonus(), nPurchaseResult::kDone);
    }

    void enterPlace() {
        if (place() == Place::kShop) {
            ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabShop));
            game.run(1.0f);
            return;
        }
        ASSERT_NE(openQuestTab(), nullptr);
        chooseDungeon(0);
        hire(0);
        depart();
        ASSERT_EQ(scene()->getState(), CQuestScene::kStateEnterDungeon);
        game.run(1.0f);
    }

    // The player carries on where the game came back, then moves to another tab, whose entry
    // settles the time that passed.
    void carryOn() {
        if (place() == Place::kExpedition && scene()) {
            ASSERT_TRUE(runUntilFinished());
            closeTalkWindow();
        } else {
            game.run(2.0f);
        }
        ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabBook));
        game.run(1.0f);
    }

    void awayAndBack() {
        game.toBackground();
        game.step();
        game.toForeground();
        game.step();
    }

    // A day's targets gem is had once: refused as claimed on the same play day, refused for
    // unmet targets on a new one.
    static void expectTheDailyGemIsNotGivenAgain() {
        EXPECT_NE(Savedata()->missions().claimMissionBonus(), nPurchaseResult::kDone);
    }
};

TEST_P(ClockJumpTest, NothingMovesTheWrongWayIsGivenTwiceOrFailsToLoad) {
    prepareDay();
    enterPlace();
    const Holdings start = Holdings::now();

    if (jump().absolute) {
        engine::Clock::setFixed(jump().seconds);
    } else {
        scene_test::SceneHarness::advanceClock(jump().seconds);
    }
    awayAndBack();
    carryOn();
    const Holdings jumped = Holdings::now();
    SCOPED_TRACE("after the jump");
    expectNothingWentBackwards(start, jumped);
    if (jump().seconds < 0 || (jump().absolute && jump().seconds < CDeterministicRun::kStartTime)) {
        EXPECT_EQ(jumped.stamina, start.stamina) << "setting the clock back brings no stamina";
        EXPECT_EQ(jumped.playDay, start.playDay);
    }
    expectTheDailyGemIsNotGivenAgain();

    // The player sets the clock right, a little after the time of play.
    engine::Clock::setFixed(CDeterministicRun::kStartTime + 7200);
    awayAndBack();
    ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabShop));
    game.run(1.0f);
    carryOn();
    // An hour of play on the right clock, settled by the next tab's entry.
    scene_test::SceneHarness::advanceClock(3600);
    ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabInfo));
    game.run(1.0f);
    const Holdings righted = Holdings::now();
    {
        SCOPED_TRACE("after the clock was set right");
        expectNothingWentBackwards(jumped, righted);
        expectTheDailyGemIsNotGivenAgain();
    }

    // What the game saved loads as it was, with no record set aside as unreadable; the shop the
    // game opens on may settle the sales it left running, once.
    game.toBackground();
    ASSERT_TRUE(game.restart());
    game.run(3.0f);
    const Holdings loaded = Holdings::now();
    EXPECT_EQ(loaded.money, righted.money);
    EXPECT_EQ(loaded.playDay, righted.playDay);
    EXPECT_GE(loaded.stamina, righted.stamina);
    EXPECT_EQ(loaded.itemsOwned + (loaded.unitsSold - righted.unitsSold), righted.itemsOwned);
    {
        SCOPED_TRACE("after a restart");
        expectNothingWentBackwards(righted, loaded);
    }
    for (const std::string& file : game.dataFiles()) {
        EXPECT_EQ(file.find(".unreadable"), std::string::npos) << file;
    }
    expectTheDailyGemIsNotGivenAgain();
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Place, ClockJump>>& info) {
    return std::string(std::get<0>(info.param) == Place::kShop ? "Shop" : "Expedition") + "_" +
           std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(JumpsByPlace, ClockJumpTest,
                         ::testing::Combine(::testing::Values(Place::kShop, Place::kExpedition),
                                            ::testing::ValuesIn(kJumps)),
                         caseName);

} // namespace
