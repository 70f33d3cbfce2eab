// The shop floor's rules: the rush clock, the prompts due when the shop opens, the floor pool
// shown as coins, the royal visitors' turn and the away period cancelled.
#include "RulesTestFixture.h"
#include "rules/CFloorRules.h"
#include "rules/CSalesRules.h"
#include "support/RecordWriter.h"

namespace {

// Most tests here set up a state by writing the save records directly, call one rule on the floor
// rules, then check both what the call returned and what it left in the records. Both matter
// because the next call works from the stored state alone: rush time, points, visitor count and
// story progress are carried from call to call in the save. The last test also goes through the
// sales rules, since an away period is started and settled there but cancelled on the floor.
class ShopRulesTest : public RulesTest {};

TEST_F(ShopRulesTest, ARushStartsAtAThousandPointsNotBefore) {
    WriteShop()->setFeverPoint(999);
    EXPECT_EQ(Savedata()->floor().advanceFever(0.1f), CFloorRules::kFeverIdle);
    EXPECT_FLOAT_EQ(SaveShop()->getFeverTime(), 0.0f);
    EXPECT_EQ(SaveLog()->getFeverCount(), 0u);

    WriteUser()->setBonusFeverTime(4);
    WriteShop()->setFeverPoint(1000);
    EXPECT_EQ(Savedata()->floor().advanceFever(0.1f), CFloorRules::kFeverStarted);
    // 30 + 4 = 34 exactly, not 33.9: the call that starts the rush does not take its own 0.1 off
    // the new time.
    EXPECT_FLOAT_EQ(SaveShop()->getFeverTime(), 34.0f) << "thirty seconds and the earned bonus";
    EXPECT_EQ(SaveLog()->getFeverCount(), 1u);
    EXPECT_EQ(SaveShop()->getFeverPoint(), 1000u) << "the gauge stays full while the rush runs";
}

TEST_F(ShopRulesTest, TheRushRunsDownAndItsEndEmptiesThePoints) {
    WriteShop()->setFeverPoint(1000);
    // Setting the time by hand puts the rush under way without a start, which is why the start
    // count is still 0 at the end of this test.
    WriteShop()->setFeverTime(1.0f);
    EXPECT_EQ(Savedata()->floor().advanceFever(0.6f), CFloorRules::kFeverRunning);
    EXPECT_NEAR(SaveShop()->getFeverTime(), 0.4f, 1e-5);
    // Only 0.4 is left and 0.6 is asked for, so the time stops at 0 instead of going negative, and
    // this one call reports the end.
    EXPECT_EQ(Savedata()->floor().advanceFever(0.6f), CFloorRules::kFeverEnded);
    EXPECT_FLOAT_EQ(SaveShop()->getFeverTime(), 0.0f);
    EXPECT_EQ(SaveShop()->getFeverPoint(), 0u);
    EXPECT_EQ(Savedata()->floor().advanceFever(0.6f), CFloorRules::kFeverIdle) << "no new rush from empty points";
    EXPECT_EQ(SaveLog()->getFeverCount(), 0u) << "only a start counts";
}

struct PromptCase {
    unsigned progress;
    bool jumpConfirmed;
    bool reviewConfirmed;
    bool newAppConfirmed;
    CFloorRules::nStoryPrompt expected;
};

class StoryPromptTest : public RulesTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(StoryPromptTest, TheShopAnnouncesWhatIsDueAndRemembersIt) {
    const PromptCase& c = GetParam();
    WriteUser()->setStoryProgress(c.progress);
    WriteUser()->setJumpConfirmed(c.jumpConfirmed);
    WriteUser()->setReviewConfirmed(c.reviewConfirmed);
    WriteUser()->setNewAppConfirmed(c.newAppConfirmed);
    EXPECT_EQ(Savedata()->floor().takeStoryPrompt(), c.expected);
    // The first story is left out of the repeat check because it is remembered by moving the
    // progress from 0 to 1, which has a test of its own.
    if (c.expected != CFloorRules::kPromptFirstStory) {
        EXPECT_EQ(Savedata()->floor().takeStoryPrompt(), CFloorRules::kPromptNone) << "each prompt comes once";
    }
}

// The rows also fix the order of the prompts: at progress 7 an unconfirmed new app comes before
// the sequel, and the review flag only chooses which sequel prompt is shown.
INSTANTIATE_TEST_SUITE_P(
    Prompts, StoryPromptTest,
    ::testing::Values(PromptCase{0, false, false, false, CFloorRules::kPromptFirstStory},
                      PromptCase{1, false, false, false, CFloorRules::kPromptNone},
                      PromptCase{2, false, false, false, CFloorRules::kPromptNewApp},
                      PromptCase{3, false, false, true, CFloorRules::kPromptNone},
                      PromptCase{7, false, false, true, CFloorRules::kPromptSequel},
                      PromptCase{7, false, true, true, CFloorRules::kPromptSequelReviewed},
                      PromptCase{7, true, false, false, CFloorRules::kPromptNewApp}));

TEST_F(ShopRulesTest, TheFirstStoryIsCountedAsStartedAtOnce) {
    WriteUser()->setStoryProgress(0);
    EXPECT_EQ(Savedata()->floor().takeStoryPrompt(), CFloorRules::kPromptFirstStory);
    EXPECT_EQ(SaveUser()->getStoryProgress(), 1u);
}

TEST_F(ShopRulesTest, APlayerTooNewForTheRecommendationIsNeverAskedLater) {
    WriteUser()->setStoryProgress(1);
    EXPECT_EQ(Savedata()->floor().takeStoryPrompt(), CFloorRules::kPromptNone);
    // Progress 4 with nothing confirmed would be due the new-app prompt, as the row for progress 2
    // shows, so the call at progress 1 must already have marked it as dealt with.
    WriteUser()->setStoryProgress(4);
    EXPECT_EQ(Savedata()->floor().takeStoryPrompt(), CFloorRules::kPromptNone);
}

TEST_F(ShopRulesTest, OnlyThePoolAboveTheFloorLimitGoesToThePurse) {
    struct Case {
        unsigned pool;
        unsigned dropped;
        unsigned toPurse;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{49999, 49999, 0}, Case{50000, 50000, 0}, Case{50001, 50000, 1},
                          Case{123456, 50000, 73456}}) {
        // The purse is set back each round, or the surplus of earlier cases would add up. For a
        // pool of 123456, 50000 stays on the floor and 73456 goes to the purse, which then holds
        // 73466.
        WriteUser()->setMoney(10);
        WriteShop()->setPoolMoney(c.pool);
        EXPECT_EQ(Savedata()->floor().settleFloorPool(), c.dropped) << c.pool;
        EXPECT_EQ(SaveUser()->getMoney(), 10 + c.toPurse) << c.pool;
        EXPECT_EQ(SaveShop()->getPoolMoney(), c.dropped) << c.pool;
    }
}

TEST_F(ShopRulesTest, EveryEightiethVisitorIsRoyalCountingAcrossVisits) {
    WriteShop()->setBonusCharacterPoint(0);
    // The loop takes the 79 turns before the royal one; the eightieth, taken after it, succeeds
    // and sets the count back to 0.
    for (unsigned visitor = 1; visitor < CFloorRules::kRoyalVisitorPoints; ++visitor) {
        ASSERT_FALSE(Savedata()->floor().takeVisitorTurn()) << visitor;
    }
    EXPECT_EQ(SaveShop()->getBonusCharacterPoint(), 79u) << "stored, so the count survives a restart";
    EXPECT_TRUE(Savedata()->floor().takeVisitorTurn());
    EXPECT_EQ(SaveShop()->getBonusCharacterPoint(), 0u);
    EXPECT_FALSE(Savedata()->floor().takeVisitorTurn());
}

TEST_F(ShopRulesTest, ACancelledAwayPeriodSellsNothing) {
    stockShelf(1, 1, 5);
    mpRules->sales().onStartAutoSells();
    // The cancel comes before the clock moves, so the whole hour passes with no away period open
    // and the shelf keeps its 5 units.
    Savedata()->floor().cancelAutoSells();
    advanceClock(3600);
    EXPECT_EQ(mpRules->sales().onFinishAutoSells(), 0u);
    EXPECT_EQ(SaveShop()->getStock(1), 5u);
}

} // namespace
