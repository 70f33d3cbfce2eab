// Drawing today's three missions.
#include "RulesTestFixture.h"
#include "rules/CMissionRules.h"
#include "support/RecordWriter.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Keeps the order of the mission slots. Callers that only care which items were drawn sort the
// result or put it in a set.
std::vector<unsigned> missionItems() {
    return {SaveToday()->getMissionItem(1), SaveToday()->getMissionItem(2), SaveToday()->getMissionItem(3)};
}

// Looks up by position, which works only while the table is sorted by id from 1 without gaps. Item
// 0 would wrap around to a huge index.
const CItemData& row(unsigned item) { return *DatabaseItem()->allData()[item - 1]; }

} // namespace

TEST_F(RulesTest, DrawingMissionsStartsAFreshDay) {
    // These values differ from those of a fresh day, so the checks below can tell a reset from
    // fields that were never touched.
    WriteToday()->setTodaySells(900);
    WriteToday()->setMissionFinished(true);
    WriteToday()->setMissionCurrent(1, 4);
    mpRules->missions().updateTodayData();
    EXPECT_EQ(SaveToday()->getTodaySells(), 0u);
    EXPECT_FALSE(SaveToday()->getMissionFinished());
    EXPECT_TRUE(SaveToday()->getMissionNew());
    for (unsigned mission = 1; mission <= 3; ++mission) EXPECT_EQ(SaveToday()->getMissionCurrent(mission), 0u);
}

// The last case is the boundary: four items are found, but without item 8 at most three can be
// drawn, and the found ones are then ignored altogether.
TEST_F(RulesTest, WithThreeOrFewerCandidatesTheMissionsAreTheFirstThreeItems) {
    struct Case {
        const char* name;
        std::vector<unsigned> visible;
    };
    // Item 8 is rank 4 and never a candidate; 5 and 6 are ranks 2 and 3.
    const Case cases[] = {{"nothing found", {}}, {"items 1 and 5", {1, 5}}, {"5, 6, 8 and 9", {5, 6, 8, 9}}};
    std::set<std::vector<unsigned>> orders;
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            // Drops the visible flags of the previous round. The rules belong to the savedata, so
            // mpRules has to be fetched again after the reset.
            CSavedata::resetSharedSavedata();
            mpRules = Savedata();
            CRandom::setSeed(seed);
            for (unsigned item : c.visible) WriteItem()->setVisible(item, true);
            mpRules->missions().updateTodayData();
            std::vector<unsigned> items = missionItems();
            // Stored before sorting. Afterwards each triple would read 1, 2, 3 and the check on
            // different orders could not pass.
            orders.insert(items);
            std::sort(items.begin(), items.end());
            EXPECT_EQ(items, (std::vector<unsigned>{1, 2, 3}));
            for (unsigned mission = 1; mission <= 3; ++mission) EXPECT_EQ(SaveToday()->getMissionNorm(mission), 5u);
        }
    }
    EXPECT_GT(orders.size(), 1u) << "the order comes from the random draws";
}

TEST_F(RulesTest, MissionsAreThreeDifferentFoundItemsOfRankThreeOrLess) {
    for (unsigned item = 1; item <= DatabaseItem()->numData(); ++item) WriteItem()->setVisible(item, true);
    // One item stays unfound to show that a suitable rank alone does not make an item a candidate.
    WriteItem()->setVisible(2, false);
    // Collects the items of all 200 days, 600 picks in all, so that each candidate has ample
    // chance to turn up.
    std::set<unsigned> drawn;
    for (int day = 0; day < 200; ++day) {
        mpRules->missions().updateTodayData();
        const std::vector<unsigned> items = missionItems();
        EXPECT_EQ(std::set<unsigned>(items.begin(), items.end()).size(), 3u);
        for (unsigned mission = 1; mission <= 3; ++mission) {
            const CItemData& item = row(SaveToday()->getMissionItem(mission));
            drawn.insert(item.id);
            EXPECT_LE(item.rank, 3u) << item.id;
            EXPECT_NE(item.id, 2u) << "never found";
            // The norm is half the bonus norm, rounded down, and only rank 3 is capped at 5: a
            // bonus norm of 15 gives 7 and then 5, while 8 gives 4.
            const unsigned norm = item.rank == 3 ? std::min(item.bonusNorm / 2, 5u) : item.bonusNorm / 2;
            EXPECT_EQ(SaveToday()->getMissionNorm(mission), norm) << item.id;
        }
    }
    // 47 found items less the six of rank 4.
    EXPECT_EQ(drawn.size(), 41u);
}

TEST_F(RulesTest, MissionNormsOfTheTableExamples) {
    struct Case {
        unsigned item;
        unsigned norm;
    };
    // 薬草 (rank 1, norm 10), 鉄の斧 (rank 3, norm 8), トライデント (rank 3, norm 15, capped).
    for (const Case& c : {Case{1, 5}, Case{14, 4}, Case{30, 5}}) {
        SCOPED_TRACE(c.item);
        CSavedata::resetSharedSavedata();
        mpRules = Savedata();
        // Three companions make four candidates, one more than the number at which the draw falls
        // back to items 1 to 3. With one fewer, items 14 and 30 could never appear.
        for (unsigned item : {c.item, 3u, 4u, 9u}) WriteItem()->setVisible(item, true);
        bool seen = false;
        // Each draw leaves out one of the four, so the item may be missing on some days. The loop
        // ends with the first day that has it.
        for (int day = 0; day < 50 && !seen; ++day) {
            mpRules->missions().updateTodayData();
            for (unsigned mission = 1; mission <= 3; ++mission) {
                if (SaveToday()->getMissionItem(mission) != c.item) continue;
                seen = true;
                EXPECT_EQ(SaveToday()->getMissionNorm(mission), c.norm);
            }
        }
        // Without this check a case whose item never came up would pass with no norm compared.
        EXPECT_TRUE(seen);
    }
}
