// The game's random numbers: one process-wide 32-bit Mersenne Twister (MT19937 as published).
//
// Until initRand() runs the generator is in its reference default state (seed 5489), which is
// what makes a run from a fixed seed repeatable.
#pragma once

#include <cstdint>

class CRandom final {
public:
    CRandom() = delete;

    // Seeds from the current time in whole seconds and prints the seed, so a session can be
    // replayed from its log.
    static void initRand();
    // Tests and scripted runs: a chosen seed, without printing.
    static void setSeed(uint32_t seed);

    // In [0, 1) with 32-bit resolution, rounded to single precision: a draw within 2^-25 of 1
    // becomes exactly 1.0.
    static float makeRandom();
    // In [a, b], both ends included, for a <= b. a == b returns a without drawing. The draw is a
    // plain modulo of the 32-bit output (slightly uneven, as the game's balance was tuned with it).
    static unsigned makeRandom(unsigned a, unsigned b);

    // The single-precision value of one 32-bit draw scaled by 2^-32.
    static float unitFloat(uint32_t draw);
};
