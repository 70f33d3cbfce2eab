// Applying the time since the last update: stamina recovery, the day change, a clock set back.
#include "RulesTestFixture.h"
#include "rules/CClockRules.h"
#include "support/RecordWriter.h"

class ElapsedTimeTest : public RulesTest {
protected:
    // Elapsed time is applied from a known last update, on a day already counted, so that only
    // what a case sets up can change.
    void SetUp() override {
        RulesTest::SetUp();
        WriteTime()->setStartDay(CDate::dayCountFrom1970());
        WriteTime()->setPlayDay(1);
        WriteTime()->setLastUpdateTime(static_cast<unsigned>(kNoon));
    }

    void setStamina(unsigned stamina, unsigned cap, unsigned healTime) {
        WriteUser()->setStaminaMax(cap);
        WriteUser()->setStamina(stamina);
        WriteTime()->setHealTime(healTime);
    }
};

TEST_F(ElapsedTimeTest, StaminaRecoversOnePointPerInterval) {
    struct Case {
        unsigned elapsed;
        unsigned stamina;
        unsigned healTime;
    };
    // Stamina 3 of 10, 20 s to the next point, 60 s a point after that.
    const Case cases[] = {
        {200, 7, 60}, // 20 + 60 + 60 + 60
        {199, 6, 1},
        {19, 3, 1},
        {20, 4, 60},
        {100000, 10, 60}, // capped: the rest is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        setStamina(3, 10, 20);
        WriteTime()->setLastUpdateTime(static_cast<unsigned>(kNoon));
        advanceClock(c.elapsed);
        mpRules->clock().onTimeElapsed();
        EXPECT_EQ(SaveUser()->getStamina(), c.stamina);
        EXPECT_EQ(SaveTime()->getHealTime(), c.healTime);
        EXPECT_EQ(SaveTime()->getLastUpdateTime(), static_cast<unsigned>(kNoon) + c.elapsed);
        engine::Clock::setFixed(kNoon);
    }
}

TEST_F(ElapsedTimeTest, AtFullStaminaTimePassesWithoutChangingTheHealTime) {
    setStamina(10, 10, 37);
    advanceClock(5000);
    mpRules->clock().onTimeElapsed();
    EXPECT_EQ(SaveUser()->getStamina(), 10u);
    EXPECT_EQ(SaveTime()->getHealTime(), 37u);
}

TEST_F(ElapsedTimeTest, HealIntervalShrinksWithTheBonusDownToThirtySeconds) {
    struct Case {
        unsigned bonus;
        unsigned interval;
    };
    for (const Case& c : {Case{0, 60}, Case{10, 50}, Case{29, 31}, Case{30, 30}, Case{999, 30}}) {
        WriteUser()->setBonusHealing(c.bonus);
        EXPECT_EQ(mpRules->clock().getHealInterval(), c.interval) << c.bonus;
    }
}

TEST_F(ElapsedTimeTest, TimeToAStaminaValue) {
    setStamina(3, 10, 20);
    struct Case {
        unsigned target;
        unsigned seconds;
    };
    for (const Case& c : {Case{2, 0}, Case{3, 0}, Case{4, 20}, Case{10, 380}, Case{11, 0}}) {
        EXPECT_EQ(mpRules->clock().getHealTimeToStamina(c.target), c.seconds) << c.target;
    }
}

TEST_F(ElapsedTimeTest, AHealingBonusShortensEveryPointAfterTheCurrentOne) {
    // Bonus 20: 40 s a point. Stamina 3 of 10, 20 s to the next point.
    WriteUser()->setBonusHealing(20);
    struct Case {
        unsigned elapsed;
        unsigned stamina;
        unsigned healTime;
    };
    for (const Case& c : {Case{100, 6, 40}, Case{99, 5, 1}, Case{59, 4, 1}}) {
        SCOPED_TRACE(c.elapsed);
        setStamina(3, 10, 20);
        WriteTime()->setLastUpdateTime(static_cast<unsigned>(kNoon));
        engine::Clock::setFixed(kNoon + c.elapsed);
        mpRules->clock().onTimeElapsed();
        EXPECT_EQ(SaveUser()->getStamina(), c.stamina);
        EXPECT_EQ(SaveTime()->getHealTime(), c.healTime);
    }
    // And the time to a stamina value counts the same shorter points: 20 + 3 x 40.
    setStamina(3, 10, 20);
    EXPECT_EQ(mpRules->clock().getHealTimeToStamina(7), 140u);
    WriteUser()->setBonusHealing(45);
    EXPECT_EQ(mpRules->clock().getHealTimeToStamina(7), 110u);
}

// The countdown never passes four hours, whichever way the clock went: also when a save brought a
// larger one and the step back was too small to count.
TEST_F(ElapsedTimeTest, AHealTimeFromASaveIsCappedOnEveryPath) {
    struct Case {
        const char* what;
        int64_t step;
        unsigned stamina;
        unsigned healTime;
    };
    const Case cases[] = {
        {"forward at full stamina", 600, 10, 14400},
        {"forward below the cap", 600, 3, 13800},
        {"set back less than an hour", -600, 3, 14400},
        {"set back two hours", -7200, 3, 14400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setStamina(c.stamina, 10, 0);
        ASSERT_TRUE(WriteTime()->doLoadFromRawStr("{\"heal\":20000}"));
        WriteTime()->setLastUpdateTime(static_cast<unsigned>(kNoon));
        engine::Clock::setFixed(kNoon + c.step);
        mpRules->clock().onTimeElapsed();
        EXPECT_EQ(SaveTime()->getHealTime(), c.healTime);
    }
}

TEST_F(ElapsedTimeTest, ClockSetBackByAnHourOrMoreDelaysStaminaAndRestartsTodaysSales) {
    struct Case {
        unsigned setBack;
        unsigned healTime;
        unsigned todaySells;
    };
    const Case cases[] = {{1, 100, 500}, {3599, 100, 500}, {3600, 3700, 0}, {20000, 14400, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setBack);
        setStamina(3, 10, 100);
        WriteToday()->setTodaySells(500);
        WriteTime()->setLastUpdateTime(static_cast<unsigned>(kNoon));
        engine::Clock::setFixed(kNoon - c.setBack);
        mpRules->clock().onTimeElapsed();
        EXPECT_EQ(SaveTime()->getHealTime(), c.healTime);
        EXPECT_EQ(SaveToday()->getTodaySells(), c.todaySells);
        EXPECT_EQ(SaveUser()->getStamina(), 3u);
        EXPECT_EQ(SaveTime()->getPlayDay(), 1u);
        EXPECT_EQ(SaveTime()->getLastUpdateTime(), static_cast<unsigned>(kNoon) - c.setBack);
    }
}

TEST_F(RulesTest, FirstUpdateOfANewGameIsDayOneWithItsMissions) {
    ASSERT_EQ(SaveTime()->getLastUpdateTime(), 0u);
    mpRules->clock().onTimeElapsed();
    EXPECT_EQ(SaveTime()->getPlayDay(), 1u);
    EXPECT_TRUE(SaveToday()->getMissionNew());
    EXPECT_NE(SaveToday()->getMissionItem(1), 0u);
    EXPECT_EQ(SaveTime()->getLastUpdateTime(), static_cast<unsigned>(kNoon));
}

TEST_F(ElapsedTimeTest, ANewLocalDayDrawsNewMissionsOnce) {
    advanceClock(kDay);
    mpRules->clock().onTimeElapsed();
    EXPECT_EQ(SaveTime()->getPlayDay(), 2u);
    EXPECT_TRUE(SaveToday()->getMissionNew());

    WriteToday()->setMissionNew(false);
    WriteToday()->setTodaySells(70);
    advanceClock(3 * 60 * 60);
    mpRules->clock().onTimeElapsed();
    EXPECT_EQ(SaveTime()->getPlayDay(), 2u);
    EXPECT_FALSE(SaveToday()->getMissionNew());
    EXPECT_EQ(SaveToday()->getTodaySells(), 70u);

    // Three days away count as one change, to the day it is now.
    advanceClock(3 * kDay);
    mpRules->clock().onTimeElapsed();
    EXPECT_EQ(SaveTime()->getPlayDay(), 5u);
    EXPECT_EQ(SaveToday()->getTodaySells(), 0u);
}

TEST_F(ElapsedTimeTest, ADayNumberGoingBackwardsNeverRedraws) {
    struct Case {
        const char* name;
        unsigned startDay;
    };
    const unsigned today = CDate::dayCountFrom1970();
    // The stored play day (6) is ahead of today's (4); or the save's first day lies after today,
    // which gives no play day at all and must not be taken for one decades ahead.
    for (const Case& c : {Case{"behind the stored play day", today - 3}, Case{"before the first day", today + 10}}) {
        SCOPED_TRACE(c.name);
        WriteTime()->setStartDay(c.startDay);
        WriteTime()->setPlayDay(6);
        WriteToday()->setMissionNew(false);
        WriteToday()->setTodaySells(70);
        advanceClock(10);
        mpRules->clock().onTimeElapsed();
        EXPECT_EQ(SaveTime()->getPlayDay(), 6u);
        EXPECT_FALSE(SaveToday()->getMissionNew());
        EXPECT_EQ(SaveToday()->getTodaySells(), 70u);
    }
    // Once the calendar reaches a later play day, days change again.
    WriteTime()->setStartDay(today - 3);
    advanceClock(3 * kDay);
    mpRules->clock().onTimeElapsed();
    EXPECT_EQ(SaveTime()->getPlayDay(), 7u);
    EXPECT_TRUE(SaveToday()->getMissionNew());
}

TEST_F(ElapsedTimeTest, DayNumbersCountThreeHundredSixtyFiveDaysAYear) {
    struct Case {
        const char* name;
        int64_t lastEvening;
        unsigned playDay;
    };
    // Noon of 31 December, then noon of 1 January: a new play day after 2026, none after the leap
    // year 2028, whose 31 December shares its number with the next 1 January.
    for (const Case& c : {Case{"2026", 1798718400, 2}, Case{"2028", 1861876800, 1}}) {
        SCOPED_TRACE(c.name);
        engine::Clock::setFixed(c.lastEvening);
        WriteTime()->setStartDay(CDate::dayCountFrom1970());
        WriteTime()->setPlayDay(1);
        WriteTime()->setLastUpdateTime(static_cast<unsigned>(c.lastEvening));
        advanceClock(kDay);
        mpRules->clock().onTimeElapsed();
        EXPECT_EQ(SaveTime()->getPlayDay(), c.playDay);
    }
}
