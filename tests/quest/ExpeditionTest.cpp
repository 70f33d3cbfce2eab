// The expedition model: its rhythm, its blows, who runs away, the final haul, and the weighted
// item draw observed over many seeded expeditions.
#include <cmath>
#include <map>
#include <set>

#include "quest/ExpeditionFixture.h"
#include "rules/CQuestRules.h"

namespace {

using Member = CExpedition::Member;

// Two updates of 0.3 add up to the 0.6 seconds exactly, so the first must stay silent and the
// second must bring one event. The dungeon's 9999 HP and the member's 1000000 keep the expedition
// from ending before all 300 events are in.
TEST_F(ExpeditionTest, TheFirstEventComesAfterPointSixSecondsAndEveryThreeHoldOneOfEachKind) {
    ExpeditionRecord record;
    CExpedition expedition(6, 9999, {{1, 1, 1000000}}, &record);
    expedition.updateQuest(0.3f);
    EXPECT_TRUE(record.events.empty());
    expedition.updateQuest(0.3f);
    EXPECT_EQ(record.events.size(), 1u);

    // One event is already recorded, so 299 more updates of one event interval each make 300, or
    // 100 whole cycles of three.
    for (int i = 0; i < 299; ++i) expedition.updateQuest(CExpedition::kEventSeconds);
    ASSERT_EQ(record.events.size(), 300u);
    for (size_t cycle = 0; cycle < 300; cycle += 3) {
        std::set<CExpedition::nEvent> kinds;
        // A set drops duplicates, so a size of 3 means three different kinds, in whatever order
        // they came.
        for (size_t i = cycle; i < cycle + 3; ++i) kinds.insert(record.events[i].kind);
        EXPECT_EQ(kinds.size(), 3u) << "cycle from event " << cycle;
    }
}

TEST_F(ExpeditionTest, BlowsLandWithinATenthOfTheirStrength) {
    // The party's attack of 5 spreads by at least 1: 4 or 5, doubled strength 9 or 10 on a critical
    // hit; the forest's monsters (attack 4) hit for 3 or 4.
    std::set<unsigned> normal;
    std::set<unsigned> critical;
    std::set<unsigned> taken;
    // The sets gather values over all seeds and are compared for equality, so a value out of range
    // fails and so does an expected one that never turns up. Both sides have 1000000 HP, which
    // lets every expedition last its 60 events.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        CRandom::setSeed(seed);
        ExpeditionRecord record;
        CExpedition expedition(1, 1000000, {{1, 5, 1000000}}, &record);
        for (int i = 0; i < 60; ++i) expedition.updateQuest(CExpedition::kEventSeconds);
        for (const auto& event : record.events) {
            // On an attack event the flag marks a critical hit and picks the set that receives the
            // value.
            if (event.kind == CExpedition::kEventAttack) (event.flag ? critical : normal).insert(event.value);
            if (event.kind == CExpedition::kEventDamage) taken.insert(event.value);
        }
    }
    EXPECT_EQ(normal, (std::set<unsigned>{4, 5}));
    EXPECT_EQ(critical, (std::set<unsigned>{9, 10}));
    EXPECT_EQ(taken, (std::set<unsigned>{3, 4}));
}

TEST_F(ExpeditionTest, AMercenaryRunsAwayFromABlowAsStrongAsItsRemainingHp) {
    bool stayed = false;
    bool fled = false;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        CRandom::setSeed(seed);
        ExpeditionRecord record;
        // Forest blows of 3 or 4 against 4 HP.
        CExpedition expedition(1, 1000000, {{1, 1, 4}}, &record);
        runToEnd(expedition, 30);
        ASSERT_FALSE(record.hits.empty());
        // Only the first blow meets the full 4 HP: a 3 leaves 1 HP and the member stays, a 4 sends
        // it away. Any later blow would meet fewer HP and need another threshold.
        const CExpedition::Hit& first = record.hits.front();
        EXPECT_EQ(first.ranAway, first.damage >= 4) << "a blow of " << first.damage;
        (first.ranAway ? fled : stayed) = true;
    }
    // Without both outcomes among the 40 seeds, the comparison above would have tested only one
    // side of the threshold.
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(fled);
}

TEST_F(ExpeditionTest, TheFinalHaulGrowsWithTheDamageDone) {
    struct Case {
        const char* name;
        unsigned quest;
        unsigned dungeonHp;
        Member member;
        int outcome;
        size_t haul;
    };
    // The two retreats share quest and member, so only the dungeon's HP, 4000 against 3, separates
    // a haul of 1 from one of 5.
    const Case cases[] = {
        {"a blow beyond the dungeon's HP", 1, 10, {1, 100, 1000}, 1, 11},
        {"a retreat at full HP", 5, 4000, {1, 0, 1}, -1, 1},
        {"a retreat with the tower nearly down", 5, 3, {1, 0, 1}, -1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size of the haul must not depend on the random draws, so several seeds have to give
        // the same number.
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            CRandom::setSeed(seed);
            ExpeditionRecord record;
            CExpedition expedition(c.quest, c.dungeonHp, {c.member}, &record);
            runToEnd(expedition);
            EXPECT_EQ(record.finished, c.outcome);
            EXPECT_EQ(record.haul.size(), c.haul);
            // HP reaches zero exactly when the outcome is 1; a blow of about 100 against 10 HP has
            // to stop at 0.
            EXPECT_EQ(expedition.getDungeonHp() == 0, c.outcome == 1);
        }
    }
}

TEST_F(ExpeditionTest, TheHaulPopsOneAfterAnotherAndJoinsTheStock) {
    ExpeditionRecord record;
    CExpedition expedition(1, 10, {{1, 100, 1000}}, &record);
    runToEnd(expedition);
    std::map<unsigned, unsigned> found;
    // The same item can be found more than once, so counts are summed per id before they are
    // compared with the stock, which must start empty.
    for (const auto& item : record.items) found[item.itemID] += item.count;
    for (const auto& [id, count] : found) EXPECT_EQ(SaveItem()->getStock(id), count) << "item " << id;
    // The final haul is the tail of the recorded items, and its delays start again from 0: eleven
    // items pop at 0, 0.1 and so on up to 1.0 seconds.
    const size_t first = record.items.size() - record.haul.size();
    for (size_t i = first; i < record.items.size(); ++i) {
        EXPECT_FLOAT_EQ(record.items[i].delay, 0.1f * static_cast<float>(i - first));
    }
}

TEST_F(ExpeditionTest, OnlyTheFirstSuccessInADungeonIsAFirstClear) {
    for (int run = 0; run < 2; ++run) {
        ExpeditionRecord record;
        CExpedition expedition(1, 10, {{1, 100, 1000}}, &record);
        runToEnd(expedition);
        EXPECT_EQ(record.firstClears, run == 0 ? 1 : 0);
    }
    // Read after both runs, so it covers the repeated success as well as the first.
    EXPECT_EQ(Savedata()->quests().getSoldierCapacity(), 2u);
}

TEST_F(ExpeditionTest, TheSameSeedPlaysTheSameExpedition) {
    auto play = [] {
        // Seeding inside the lambda gives both runs the same random sequence. The save is not
        // reset between them, so the result must not depend on what the first run left there.
        CRandom::setSeed(31337);
        ExpeditionRecord record;
        CExpedition expedition(3, 480, {{3, 15, 20}, {2, 8, 10}}, &record);
        runToEnd(expedition);
        // Appending the haul lets one comparison cover the events and the final items, order
        // included.
        record.events.insert(record.events.end(), record.haul.begin(), record.haul.end());
        return record.events;
    };
    EXPECT_EQ(play(), play());
}

TEST_F(ExpeditionTest, ItemsAreDrawnInTheSharesOfTheirWeightsAndCountsOfTheirRanks) {
    constexpr unsigned kQuest = 1;
    std::map<unsigned, unsigned> drawn;
    std::map<unsigned, std::map<unsigned, unsigned>> countsByRank;
    unsigned total = 0;
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        CRandom::setSeed(seed);
        ExpeditionRecord record;
        CExpedition expedition(kQuest, 10, {{1, 100, 1000}}, &record);
        runToEnd(expedition);
        for (const auto& item : record.items) {
            ++drawn[item.itemID];
            ++countsByRank[DatabaseItem()->rowWithID(item.itemID)->rank][item.count];
            ++total;
        }
    }
    // A success hauls 11 items, so 2000 expeditions give at least 22000 finds, enough for narrow
    // tolerances.
    ASSERT_GT(total, 20000u);

    const CDatabaseItem::Rows items = DatabaseItem()->dataWithQuest(kQuest);
    unsigned weights = 0;
    for (const auto& item : items) weights += item->weight;
    // Every 250th find is the rare item without a draw.
    const unsigned forced = total / 250;
    for (const auto& item : items) {
        const double share = static_cast<double>(item->weight) / weights;
        // With 22000 finds, 88 are forced and 21912 drawn. An item with a tenth of the weight
        // expects about 2191; the last row, the rare item, gets the 88 on top.
        const double expected = (total - forced) * share + (item == items.back() ? forced : 0);
        // The standard deviation of a binomial count, over the drawn finds only, since forced ones
        // do not vary. For that tenth it is about 44, so the check allows roughly 179 either way.
        const double sigma = std::sqrt((total - forced) * share * (1 - share));
        EXPECT_NEAR(drawn[item->id], expected, 4 * sigma + 1) << item->name;
    }

    auto expectShares = [](const std::map<unsigned, unsigned>& counts, const std::map<unsigned, double>& shares) {
        unsigned n = 0;
        for (const auto& [count, seen] : counts) n += seen;
        // A count outside the table fails here; the loop below takes a listed count that was never
        // seen as 0.
        for (const auto& [count, seen] : counts) EXPECT_TRUE(shares.count(count)) << "a count of " << count;
        for (const auto& [count, share] : shares) {
            const auto seen = counts.count(count) ? counts.at(count) : 0u;
            EXPECT_NEAR(seen, n * share, 4 * std::sqrt(n * share * (1 - share)) + 1) << "a count of " << count;
        }
    };
    // For 10000 finds of rank 1 this expects 7000 single items, 2000 pairs and 1000 triples.
    expectShares(countsByRank[1], {{1, 0.7}, {2, 0.2}, {3, 0.1}});
    expectShares(countsByRank[2], {{1, 0.8}, {2, 0.2}});
    expectShares(countsByRank[3], {{1, 1.0}});
    expectShares(countsByRank[4], {{1, 1.0}});
}

} // namespace
