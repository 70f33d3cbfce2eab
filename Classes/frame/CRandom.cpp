/*
 * Draws every number from one shared generator built on first use, so each draw advances the same
 * sequence for all callers.
 */
#include "frame/CRandom.h"

#include <cstdio>
#include <random>

#include "engine/base/Clock.h"

namespace {

std::mt19937& generator() {
    static std::mt19937 sGenerator;
    return sGenerator;
}

} // namespace

void CRandom::initRand() {
    auto seed = static_cast<uint32_t>(engine::Clock::now());
    setSeed(seed);
    std::printf("RandomSeed: %u\n", seed);
}

void CRandom::setSeed(uint32_t seed) { generator().seed(seed); }

float CRandom::makeRandom() { return unitFloat(static_cast<uint32_t>(generator()())); }

unsigned CRandom::makeRandom(unsigned a, unsigned b) {
    if (a == b) return a;
    auto draw = static_cast<uint32_t>(generator()());
    // The whole 32-bit range wraps the span to 0; every draw is then already in range.
    uint32_t span = b - a + 1;
    // For a = 3 and b = 5 the span is 3, and a draw of 10 gives 3 + 10 % 3 = 4.
    return span == 0 ? a + draw : a + draw % span;
}

float CRandom::unitFloat(uint32_t draw) {
    // The product is taken in double, which holds all 32 bits exactly, so rounding happens only
    // once.
    return static_cast<float>(static_cast<double>(draw) * (1.0 / 4294967296.0));
}
