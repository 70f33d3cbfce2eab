/*
 * Checks how a timer adds up frame times against its duration. A one-shot timer's update returns
 * true once the time is up and holds elapsed at the duration, while a repeating one wraps and
 * keeps returning false. A lap reports each passing of the duration and carries the rest over. The
 * owner may write elapsed directly, to restart a timer or to start it partway.
 */
#include <gtest/gtest.h>

#include "frame/CTimer.h"

namespace {

TEST(CTimer, ReachesFullProgressOnTheFrameItRunsOut) {
    // Four steps of 0.5 add up to 2.0 exactly in binary, so the last frame lands on the end
    // without rounding.
    CTimer timer(2.0f, false);
    EXPECT_FALSE(timer.update(0.5f));
    EXPECT_FALSE(timer.update(0.5f));
    EXPECT_FALSE(timer.update(0.5f));
    EXPECT_LT(timer.progress(), 1.0f);
    EXPECT_TRUE(timer.update(0.5f));
    EXPECT_FLOAT_EQ(timer.progress(), 1.0f);
}

TEST(CTimer, AnExpiredTimerStaysAtItsEnd) {
    CTimer timer(1.0f, false);
    EXPECT_TRUE(timer.update(3.0f));
    EXPECT_FLOAT_EQ(timer.elapsed, 1.0f);
    EXPECT_TRUE(timer.update(0.5f));
    EXPECT_FLOAT_EQ(timer.elapsed, 1.0f);
}

TEST(CTimer, RestartsWhenTheOwnerClearsElapsed) {
    CTimer timer(1.0f, false);
    ASSERT_TRUE(timer.update(1.0f));
    timer.elapsed = 0;
    EXPECT_FALSE(timer.update(0.5f));
    EXPECT_FLOAT_EQ(timer.progress(), 0.5f);
}

TEST(CTimer, RepeatingTimerWrapsBelowItsDuration) {
    struct Case {
        float dt;
        float elapsed;
    };
    for (const Case& c : {Case{1.0f, 0.0f}, Case{1.25f, 0.25f}, Case{3.5f, 0.5f}, Case{1000.75f, 0.75f}}) {
        CTimer timer(1.0f, true);
        EXPECT_FALSE(timer.update(c.dt)) << c.dt;
        EXPECT_FLOAT_EQ(timer.elapsed, c.elapsed) << c.dt;
    }
}

TEST(CTimer, ALapKeepsTheOvershootSoThePaceHoldsWhateverTheFrames) {
    struct Case {
        float dt;
        int steps;
        int laps;
    };
    // One lap a second from half a lap in: 60 in 3600 frames of 1/60 s, 30 in 40 frames of 0.75 s;
    // a step over two laps long counts one.
    for (const Case& c : {Case{1.0f / 60, 3600, 60}, Case{0.75f, 40, 30}, Case{2.5f, 4, 4}}) {
        CTimer timer(1.0f, false);
        // Starting half a lap in keeps the last lap away from a rounding edge: 0.5 + 40 * 0.75 =
        // 30.5, which is 30 laps with half a lap left.
        timer.elapsed = 0.5f;
        int laps = 0;
        for (int step = 0; step < c.steps; ++step) laps += timer.lap(c.dt);
        EXPECT_EQ(laps, c.laps) << c.dt;
        EXPECT_LT(timer.elapsed, 1.0f) << c.dt;
    }
    CTimer stopped;
    EXPECT_FALSE(stopped.lap(5.0f));
}

TEST(CTimer, ATimerWithoutDurationIsNotRunning) {
    for (bool repeat : {false, true}) {
        CTimer timer;
        timer.repeat = repeat;
        EXPECT_TRUE(timer.update(0.5f));
        EXPECT_FLOAT_EQ(timer.elapsed, 0.0f);
        EXPECT_FLOAT_EQ(timer.progress(), 0.0f);
    }
}

TEST(CTimer, RepeatingWithoutDurationDoesNotHang) {
    CTimer timer(0.0f, true);
    // -1 + 2 leaves 1 above a duration of 0, where wrapping by repeated subtraction would never
    // end.
    timer.elapsed = -1.0f;
    EXPECT_TRUE(timer.update(2.0f));
    EXPECT_FLOAT_EQ(timer.elapsed, 0.0f);
}

} // namespace
