// How many copies of one effect may start close together. Copies that start within a few frames
// of each other are heard as one louder copy whose peaks add up and clip (five coins picked up in
// one frame reached full scale), so past the limit a further copy is dropped: it would add
// loudness, not a sound the player could tell apart.
#pragma once

#include <map>
#include <vector>

class CEffectCopyLimit {
public:
    static constexpr unsigned kMaxCopies = 2;
    // 0.1 s at the game's 60 frames a second: the attack of every effect, where the peaks sit.
    static constexpr unsigned long kWindowFrames = 6;

    // True when one more copy of the effect may start in this frame, and then counts it.
    bool admit(unsigned effect, unsigned long frame);

private:
    std::map<unsigned, std::vector<unsigned long>> mStartFrames;
};
