/*
 * Compares the shared generator, draw by draw, with a std::mt19937 of the same seed. Its state is
 * static and outlives a test, so the fixture seeds it before and after each one. A comparison
 * holds only while both sides have made the same number of draws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>

#include "engine/base/Clock.h"
#include "frame/CRandom.h"

namespace {

// From 0 to this value the width b - a + 1 wraps to 0, which no modulo can use, so the full range
// needs a path of its own.
constexpr unsigned kMax = std::numeric_limits<unsigned>::max();

class CRandomTest : public ::testing::Test {
protected:
    // The seed a default-constructed std::mt19937 uses, which keeps the plain reference objects
    // below in step.
    void SetUp() override { CRandom::setSeed(std::mt19937::default_seed); }
    void TearDown() override {
        CRandom::setSeed(std::mt19937::default_seed);
        engine::Clock::useSystemClock();
    }
};

// The full range hands out the raw 32-bit output, which pins the generator to the published one.
TEST_F(CRandomTest, TenThousandthOutputOfTheDefaultSeedIsThePublishedValue) {
    unsigned value = 0;
    for (int i = 0; i < 10000; ++i) value = CRandom::makeRandom(0, kMax);
    EXPECT_EQ(value, 4123659995u);
}

TEST_F(CRandomTest, EqualBoundsReturnThemWithoutDrawing) {
    EXPECT_EQ(CRandom::makeRandom(5, 5), 5u);
    EXPECT_EQ(CRandom::makeRandom(kMax, kMax), kMax);
    std::mt19937 reference;
    // Matches the very first reference output, so neither call above used up a draw.
    EXPECT_EQ(CRandom::makeRandom(0, kMax), reference());
}

TEST_F(CRandomTest, RangeIsAModuloOfOneDrawOffsetByTheLowerBound) {
    std::mt19937 reference;
    struct Case {
        unsigned a, b;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 6}, Case{10, 12}, Case{100, 1099}, Case{1, kMax}}) {
        // Exactly one reference draw per call, whatever the range. For 10..12 the width is 3, so a
        // draw of 7 would give 10 + 7 % 3 = 11.
        uint32_t draw = reference();
        EXPECT_EQ(CRandom::makeRandom(c.a, c.b), c.a + draw % (c.b - c.a + 1)) << c.a << ".." << c.b;
    }
}

TEST_F(CRandomTest, SmallRangeStaysInsideAndReachesBothEnds) {
    std::set<unsigned> seen;
    // The seed is fixed, so the 200 values are the same on every run and the test cannot fail by
    // chance.
    for (int i = 0; i < 200; ++i) {
        unsigned value = CRandom::makeRandom(3, 6);
        ASSERT_GE(value, 3u);
        ASSERT_LE(value, 6u);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<unsigned>{3, 4, 5, 6}));
}

// The largest float below 1 is 1 - 2^-24, so the halfway point is 1 - 2^-25, which is the draw
// 2^32 - 128 = 0xFFFFFF80. The tie rounds to the even neighbour, 1.0. Callers must therefore
// expect 1 itself as a result.
TEST_F(CRandomTest, UnitFloatRoundsToSinglePrecision) {
    struct Case {
        uint32_t draw;
        float value;
    };
    for (const Case& c : {
             Case{0, 0.0f},
             Case{0x80000000u, 0.5f},
             Case{0xFFFFFF7Fu, 0.99999994f},  // just farther than 2^-25 from 1
             Case{0xFFFFFF80u, 1.0f},         // exactly 2^-25 below 1
             Case{0xFFFFFFFFu, 1.0f},
         }) {
        EXPECT_EQ(CRandom::unitFloat(c.draw), c.value) << std::hex << c.draw;
    }
}

TEST_F(CRandomTest, FloatDrawScalesTheNextOutput) {
    std::mt19937 reference;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CRandom::makeRandom(), CRandom::unitFloat(reference()));
}

TEST_F(CRandomTest, InitRandSeedsFromTheClockAndPrintsTheSeed) {
    engine::Clock::setFixed(1234567890);
    ::testing::internal::CaptureStdout();
    CRandom::initRand();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "RandomSeed: 1234567890\n");
    // Seeded directly with the printed number, to show that it is the seed really in use.
    std::mt19937 reference(1234567890u);
    EXPECT_EQ(CRandom::makeRandom(0, kMax), reference());
}

TEST_F(CRandomTest, SameSeedRepeatsTheSequence) {
    CRandom::setSeed(42);
    // An integer and a float are drawn in turn, since both advance the same generator.
    unsigned first = CRandom::makeRandom(0, 1000000);
    float second = CRandom::makeRandom();
    CRandom::setSeed(42);
    EXPECT_EQ(CRandom::makeRandom(0, 1000000), first);
    EXPECT_EQ(CRandom::makeRandom(), second);
}

} // namespace
