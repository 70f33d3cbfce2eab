// Many days of play through the rules alone, from fixed seeds: the shopkeeper finds items, stocks
// the shelves, serves visitors, collects the coins, repays the debt and buys upgrades, leaves the
// shop to the butler and sometimes winds the clock back. After every step every limit must hold.
#include "RulesTestFixture.h"

#include <map>
#include <set>

#include "data/CDatabase.h"
#include "rules/CClockRules.h"
#include "rules/CFloorRules.h"
#include "rules/CMissionRules.h"
#include "rules/CQuestRules.h"
#include "rules/CSalesRules.h"
#include "rules/CStoryRules.h"
#include "support/RecordWriter.h"

namespace {

// Draws for the shopkeeper's own choices come from a separate generator, so that the game's
// draws stay exactly those the rules make.
class Choices {
public:
    explicit Choices(uint32_t seed) : mState(seed * 2654435761u + 1) {}
    // Gives 0 to n - 1. The state wraps at 32 bits, and the lowest 8 bits are dropped because the
    // low bits of such a generator repeat after short cycles. The state moves on even when n is 0,
    // where the answer is 0 and no division is made.
    unsigned below(unsigned n) {
        mState = mState * 1664525u + 1013904223u;
        return n == 0 ? 0 : (mState >> 8) % n;
    }
    // A draw of 0 to 99 is compared, so chance(20) holds for 0 to 19, chance(0) never and
    // chance(100) always.
    bool chance(unsigned percent) { return below(100) < percent; }

private:
    uint32_t mState;
};

// Counts every shelf the shop can ever have, not just those up to the current shelf level, so
// units on a shelf not yet opened would show up too.
unsigned unitsOnShelves() {
    unsigned units = 0;
    for (unsigned shelf = 1; shelf <= CSavedataShop::kShelfCount; ++shelf) units += SaveShop()->getStock(shelf);
    return units;
}

} // namespace

// playDays drives the game and calls the other steps in turn, each checking its own effect while
// checkLimits checks the whole save between them. A failed ASSERT leaves only the function it
// stands in, so the callers wrap the steps in ASSERT_NO_FATAL_FAILURE to stop the run at the first
// broken rule.
class SimulationTest : public RulesTest {
protected:
    void checkLimits(const char* step) {
        SCOPED_TRACE(step);
        const CSavedataUser* user = SaveUser();
        ASSERT_LE(user->getStamina(), user->getStaminaMax());
        ASSERT_LE(user->getStaminaMax(), CSavedataUser::kStaminaMaxLimit);
        ASSERT_LE(user->getMoney(), CSavedataUser::kMoneyLimit);
        ASSERT_LE(SaveTime()->getHealTime(), CSavedataTime::kHealTimeLimit);
        ASSERT_GT(mpRules->quests().getSoldierCostRate(), 0.0f);

        const CSavedataShop* shop = SaveShop();
        ASSERT_LE(shop->getPoolMoney(), CSavedataShop::kPoolLimit);
        ASSERT_LE(shop->getFeverPoint(), CSavedataShop::kFeverPointLimit);
        ASSERT_LE(shop->getGrowLevel(), CSavedataShop::kGrowLimit);
        // Units on the shelves summed by item, since several shelves may hold the same one.
        std::map<unsigned, unsigned> shelved;
        for (unsigned shelf = 1; shelf <= CSavedataShop::kShelfCount; ++shelf) {
            ASSERT_LE(shop->getStock(shelf), shop->getStockMax());
            ASSERT_LE(shop->getCountForSell(shelf), CSavedataShop::kCountForSellLimit);
            if (shop->getItem(shelf) == 0) {
                ASSERT_EQ(shop->getStock(shelf), 0u) << "shelf " << shelf;
            } else {
                shelved[shop->getItem(shelf)] += shop->getStock(shelf);
            }
        }

        unsigned earned = 0;
        for (unsigned item = 1; item <= DatabaseItem()->numData(); ++item) {
            ASSERT_LE(SaveItem()->getStock(item), CSavedataItem::kStockLimit);
            ASSERT_LE(SaveItem()->getTotalSellCount(item), CSavedataItem::kTotalSellLimit);
            // An item's stock includes its shelved units: with 10 in stock and 3 and 4 on two
            // shelves, 7 are shelved and 3 are free. This check must come before the next one,
            // whose unsigned subtraction would wrap if more were shelved than owned.
            ASSERT_LE(shelved[item], SaveItem()->getStock(item)) << "item " << item;
            ASSERT_EQ(mpRules->sales().getFreeStock(item), SaveItem()->getStock(item) - shelved[item]);
            if (SaveItem()->isGotBonus(item)) ++earned;
        }
        // The grow level is stored apart from the bonus flags, so the two must be kept in step:
        // one level for each item whose bonus was earned.
        ASSERT_EQ(shop->getGrowLevel(), earned);

        std::set<unsigned> missions;
        for (unsigned mission = 1; mission <= 3; ++mission) {
            const unsigned item = SaveToday()->getMissionItem(mission);
            // Checked before the lookup below, where item 0 would turn into a huge index. The
            // lookup takes the table to be in order of ids, starting at 1.
            ASSERT_GE(item, 1u);
            ASSERT_LE(DatabaseItem()->allData()[item - 1]->rank, 3u);
            missions.insert(item);
        }
        // The set drops duplicates, so a size of 3 means three different items.
        ASSERT_EQ(missions.size(), 3u);
        ASSERT_LE(SaveLog()->getSells(), CSavedataLog::kCounterLimit);
        ASSERT_LE(SaveLog()->getVisitorCount(), CSavedataLog::kCounterLimit);
    }

    // The amount must not exceed the pool, as the check expects the purse to gain all of it up to
    // its limit. The sum is made in 64 bits so that the expected value cannot wrap itself.
    void collect(unsigned amount) {
        const unsigned before = SaveUser()->getMoney();
        mpRules->sales().transferPoolingMoney(amount);
        ASSERT_GE(SaveUser()->getMoney(), before) << "money wrapped";
        ASSERT_EQ(SaveUser()->getMoney(), std::min<uint64_t>(uint64_t{before} + amount, CSavedataUser::kMoneyLimit));
    }

    void findItems(Choices& choices) {
        const unsigned finds = 1 + choices.below(6);
        for (unsigned i = 0; i < finds; ++i) {
            // Late in the game the better dungeons, and their better items, are open.
            const unsigned reach = std::min(DatabaseItem()->numData(), 8 + mPlayDays / 8);
            mpRules->sales().onGetItem(1 + choices.below(reach), 1 + choices.below(40));
        }
    }

    void stockShelves(Choices& choices) {
        // Something must have been found before this runs: the pick below indexes this list, and
        // below(0) answers 0, an index an empty list does not have.
        const auto visible = SaveItem()->visibleUnits();
        for (unsigned shelf = 1; shelf <= SaveShop()->getShelfLevel(); ++shelf) {
            // An empty shelf is always filled; one that still has units is changed only one time
            // in five, so that most stock gets sold down.
            if (SaveShop()->getStock(shelf) > 0 && !choices.chance(20)) continue;
            const unsigned item = visible[choices.below(static_cast<unsigned>(visible.size()))]->getID();
            if (choices.chance(50)) {
                mpRules->sales().setItemToShelf(shelf, item);
            } else {
                // The amount is 0 to 39 whatever is really free, so the rule also meets requests
                // for nothing and for more than there is.
                mpRules->sales().setItemToShelf(shelf, item, choices.below(40));
            }
        }
    }

    void serveVisitors(Choices& choices) {
        const unsigned visitors = choices.below(400);
        for (unsigned i = 0; i < visitors; ++i) {
            // Starts a rush by its time alone, without the points, so that sales during a rush
            // come up often enough.
            if (choices.chance(2)) WriteShop()->setFeverTime(mpRules->floor().getFeverTimeMax());
            const unsigned shelf = 1 + choices.below(SaveShop()->getShelfLevel());
            const unsigned poolBefore = SaveShop()->getPoolMoney();
            const unsigned earned = mpRules->sales().onVisitorPurchased(shelf, choices.chance(10));
            // The pool must grow by exactly what the sale reported, or stop at its limit.
            ASSERT_EQ(SaveShop()->getPoolMoney(), std::min<uint64_t>(uint64_t{poolBefore} + earned, CSavedataShop::kPoolLimit));
            // Each visitor stands for one second of the rush.
            if (SaveShop()->getFeverTime() > 0.0f) WriteShop()->subFeverTime(1.0f);
            if (choices.chance(30)) collect(SaveShop()->getPoolMoney() / 2);
        }
        collect(SaveShop()->getPoolMoney());
    }

    void spend(Choices& choices) {
        // The opening story has been seen.
        if (SaveUser()->getStoryProgress() == 0) WriteUser()->setStoryProgress(1);
        unsigned story = 0;
        const unsigned progress = SaveUser()->getStoryProgress();
        if (mpRules->story().repay(story) == nPurchaseResult::kDone) {
            // repay hands back the story that was paid for, which is the progress before the call:
            // at progress 3 it gives story 3 and the progress becomes 4.
            ASSERT_EQ(story, progress);
            ASSERT_EQ(SaveUser()->getStoryProgress(), progress + 1);
        }
        // The answers are not looked at, since a refused upgrade is an ordinary day.
        mpRules->sales().upgrade(CSalesRules::kUpgradeShelfCount);
        mpRules->sales().upgrade(CSalesRules::kUpgradeShelfStock);
        if (mpRules->missions().claimMissionBonus() == nPurchaseResult::kDone) ++mMissionBonuses;
        if (choices.chance(10)) {
            const unsigned gems = SaveUser()->getGem();
            if (mpRules->floor().advertise() == nPurchaseResult::kDone) {
                ASSERT_EQ(SaveUser()->getGem(), gems - 1);
            }
        }
        if (choices.chance(15)) {
            const unsigned money = SaveUser()->getMoney();
            const unsigned fee = mpRules->sales().stockEveryShelf();
            // The fee takes at most what is there: with 30 in the purse and a fee of 50, nothing
            // is left.
            ASSERT_EQ(SaveUser()->getMoney(), money - std::min(money, fee));
        }
    }

    void leaveTheShop(Choices& choices) {
        mpRules->sales().onStartAutoSells();
        const unsigned unitsBefore = unitsOnShelves();
        const unsigned poolBefore = SaveShop()->getPoolMoney();
        const unsigned soldBefore = SaveLog()->getSellCount();
        // Starting may open no away period, which leaves the start time at 0; the return must then
        // earn nothing.
        const bool pending = SaveShop()->getAutoSellsStartTime() != 0;
        if (pending) {
            ASSERT_EQ(SaveShop()->getAutoSellsStartTime(), mpRules->clock().getCurrentTime());
            ASSERT_GE(SaveShop()->getAutoSellsFinishTime(), SaveShop()->getAutoSellsStartTime() + 24);
        }

        // Away for up to a day and a half; now and then the clock is wound back instead.
        if (choices.chance(5)) {
            // Back by 60 to 10859 seconds. The cast comes before the minus sign, as negating an
            // unsigned number would wrap.
            advanceClock(-static_cast<int64_t>(60 + choices.below(3 * 3600)));
        } else {
            advanceClock(choices.below(36 * 3600));
        }
        mpRules->clock().onTimeElapsed();
        const unsigned earned = mpRules->sales().onFinishAutoSells();

        const unsigned unitsAfter = unitsOnShelves();
        ASSERT_LE(unitsAfter, unitsBefore) << "the butler put nothing on the shelves";
        // The log must rise by just the units gone: 40 shelved before and 28 after means 12 sold.
        ASSERT_EQ(SaveLog()->getSellCount() - soldBefore, unitsBefore - unitsAfter) << "sold more than was shelved";
        ASSERT_EQ(SaveShop()->getPoolMoney(), std::min<uint64_t>(uint64_t{poolBefore} + earned, CSavedataShop::kPoolLimit));
        if (!pending) {
            ASSERT_EQ(earned, 0u);
        }
        // Both times are cleared however the clock moved, so one absence cannot be settled twice.
        ASSERT_EQ(SaveShop()->getAutoSellsStartTime(), 0u);
        ASSERT_EQ(SaveShop()->getAutoSellsFinishTime(), 0u);
    }

    void playDays(uint32_t seed, unsigned days) {
        // The rules' generator and the shopkeeper's both start from the one seed, which makes a
        // run repeatable.
        CRandom::setSeed(seed);
        Choices choices(seed);
        mpRules->clock().onTimeElapsed();
        mpRules->sales().onGetItem(1, 20);
        for (mPlayDays = 0; mPlayDays < days; ++mPlayDays) {
            const unsigned playDay = SaveTime()->getPlayDay();
            // Moves on by 22 to just under 26 hours, so that the days do not begin at the same
            // hour.
            advanceClock(kDay - 2 * 3600 + choices.below(4 * 3600));
            mpRules->clock().onTimeElapsed();
            // Holds even when the clock was wound back during the absence before.
            ASSERT_GE(SaveTime()->getPlayDay(), playDay) << "play days never go back";
            ASSERT_NO_FATAL_FAILURE(checkLimits("day start"));

            findItems(choices);
            stockShelves(choices);
            ASSERT_NO_FATAL_FAILURE(checkLimits("stocked"));
            ASSERT_NO_FATAL_FAILURE(serveVisitors(choices));
            ASSERT_NO_FATAL_FAILURE(checkLimits("served"));
            ASSERT_NO_FATAL_FAILURE(spend(choices));
            // The + 1 lets the whole stamina be spent, and the draw never asks for more than is
            // left.
            if (choices.chance(30)) WriteUser()->subStamina(choices.below(SaveUser()->getStamina() + 1));
            ASSERT_NO_FATAL_FAILURE(leaveTheShop(choices));
            ASSERT_NO_FATAL_FAILURE(checkLimits("back in the shop"));
            mPool.drain();
        }
    }

    // A member rather than a local of playDays because findItems reads it to decide how far the
    // player has come.
    unsigned mPlayDays = 0;
    unsigned mMissionBonuses = 0;
};

TEST_F(SimulationTest, ManyDaysKeepEveryLimit) {
    for (uint32_t seed : {1u, 77u, 20261222u}) {
        SCOPED_TRACE(seed);
        CSavedata::resetSharedSavedata();
        engine::Clock::setFixed(kNoon);
        // Fetched again after the reset, as the pointer from before belongs to the game that was
        // dropped.
        mpRules = Savedata();
        ASSERT_NO_FATAL_FAILURE(playDays(seed, 400));
        // Over a year the shop grows: bonuses earned, the debt being repaid, upgrades bought.
        EXPECT_GT(SaveShop()->getGrowLevel(), 10u);
        EXPECT_GT(SaveUser()->getStoryProgress(), 1u);
        EXPECT_GT(SaveShop()->getShelfLevel(), 1u);
        EXPECT_GT(SaveLog()->getAdviserSells(), 0u);
        EXPECT_GT(SaveTime()->getPlayDay(), 300u);
        EXPECT_GT(mMissionBonuses, 0u) << "some days all three targets were met";
    }
}

TEST_F(SimulationTest, TheSameSeedPlaysTheSameGame) {
    auto play = [this](uint32_t seed) {
        // Save and clock both go back to the start, or the second game would carry on from the
        // first and differ for that reason alone.
        CSavedata::resetSharedSavedata();
        engine::Clock::setFixed(kNoon);
        mpRules = Savedata();
        playDays(seed, 60);
        // Money, sales, visitors, a mission item and growth each depend on many earlier draws, so
        // one extra or missing draw is likely to show in at least one of them.
        return std::make_tuple(SaveUser()->getMoney(), SaveLog()->getSells(), SaveLog()->getVisitorCount(),
                               SaveToday()->getMissionItem(1), SaveShop()->getGrowLevel());
    };
    EXPECT_EQ(play(5), play(5));
}
