/*
 * Checks how a date reads the clock, how its held seconds turn into larger units, and how the
 * local day is numbered. The time is fixed through engine::Clock and the zone through TZ, both
 * shared by the whole process, so the fixture puts them back after each test. The units come from
 * the seconds a date holds, while the day number comes from the clock alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/Clock.h"
#include "frame/CDate.h"

namespace {

// Local calendar days depend on the zone; each test names the one it means.
class CDateTest : public ::testing::Test {
protected:
    // The old zone is copied before useZone() runs, because setenv may invalidate the pointer that
    // getenv returned.
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        mHadZone = zone != nullptr;
        if (mHadZone) mOldZone = zone;
        useZone("UTC0");
    }
    void TearDown() override {
        engine::Clock::useSystemClock();
        // A TZ that was unset is removed again, not set to an empty text, which would be a
        // different setting.
        if (mHadZone) {
            setenv("TZ", mOldZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // tzset makes the C library take up the changed variable. In this notation the sign counts
    // westward, so "JST-9" is nine hours ahead of UTC.
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool mHadZone = false;
    std::string mOldZone;
};

TEST_F(CDateTest, NowComesFromTheEngineClock) {
    engine::Clock::setFixed(1700000000);
    EXPECT_EQ(CDate::secondFrom1970(), 1700000000u);
    EXPECT_EQ(CDate().second(), 1700000000u);
}

TEST_F(CDateTest, AClockBefore1970ReadsAsZero) {
    // Converted straight to an unsigned number, -5 would become 4294967291.
    engine::Clock::setFixed(-5);
    EXPECT_EQ(CDate::secondFrom1970(), 0u);
    EXPECT_EQ(CDate().second(), 0u);
}

// Each unit is a total, not the field of a clock face: 90061 s is 1501 whole minutes, 25 whole
// hours and 1 whole day.
TEST_F(CDateTest, UnitsTruncate) {
    struct Case {
        unsigned seconds, minute, hour, day;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{59, 0, 0, 0}, Case{3599, 59, 0, 0}, Case{3600, 60, 1, 0},
                          Case{86399, 1439, 23, 0}, Case{90061, 1501, 25, 1}}) {
        CDate date(c.seconds);
        EXPECT_EQ(date.second(), c.seconds);
        EXPECT_EQ(date.minute(), c.minute) << c.seconds;
        EXPECT_EQ(date.hour(), c.hour) << c.seconds;
        EXPECT_EQ(date.day(), c.day) << c.seconds;
    }
}

TEST_F(CDateTest, SecondsThatDoNotFitASignedCountReadAsZero) {
    // 2^31, one more than the largest signed 32-bit value.
    EXPECT_EQ(CDate(0x80000000u).second(), 0u);
    EXPECT_EQ(CDate(0x80000000u).day(), 0u);
}

// The number is the years since 1900 times 365, plus the zero-based day of the year. 29 February
// 2024 has 31 + 28 = 59 days before it, hence 124 * 365 + 59. The last day of a leap year shares
// its number with the following New Year's Day, so two neighbouring days are not always told
// apart.
TEST_F(CDateTest, DayNumberCountsLocalDaysWithoutLeapDays) {
    struct Case {
        int64_t time;
        unsigned day;
    };
    for (const Case& c : {
             Case{0, 70 * 365},                         // 1970-01-01
             Case{86399, 70 * 365},                     // its last second
             Case{86400, 70 * 365 + 1},                 // 1970-01-02
             Case{1709164800, 124 * 365 + 59},          // 2024-02-29
             Case{1735603200, 124 * 365 + 365},         // 2024-12-31, day 365 of a leap year
             Case{1735689600, 125 * 365},               // 2025-01-01: the same number
             Case{1735776000, 125 * 365 + 1},           // 2025-01-02
         }) {
        engine::Clock::setFixed(c.time);
        EXPECT_EQ(CDate::dayCountFrom1970(), c.day) << c.time;
    }
}

TEST_F(CDateTest, DayNumberFollowsTheLocalZone) {
    useZone("JST-9");
    // 15:00 UTC on 1 January 1970 is already midnight of the 2nd in Tokyo.
    engine::Clock::setFixed(15 * 3600 - 1);
    EXPECT_EQ(CDate::dayCountFrom1970(), 70u * 365);
    engine::Clock::setFixed(15 * 3600);
    EXPECT_EQ(CDate::dayCountFrom1970(), 70u * 365 + 1);
}

TEST_F(CDateTest, DayNumberIgnoresTheHeldSeconds) {
    // The clock stands on the second day while the date holds 0. A number made from the held
    // seconds would be one lower.
    engine::Clock::setFixed(86400);
    EXPECT_EQ(CDate(0).dayCountFrom1970(), 70u * 365 + 1);
}

} // namespace
