// How loud a sound is heard, and setting it so. Tunes and effects play together at the same
// volume settings, so each is made to a level rather than to whatever its voices sum to: the
// tunes to one average level, the effects to a level above it in their loudest moment, each
// under a peak ceiling that leaves room for the other.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

class SoundLevel final {
public:
    // 50 ms at the synthesiser's rate: about as long as the ear takes to judge a blip's loudness.
    static constexpr std::size_t kWindow = 1600;
    // Tunes: -19 dBFS on average, peaks under -4.4 dBFS.
    static constexpr float kTuneLevel = 0.112f;
    static constexpr float kTuneCeiling = 0.6f;
    // Effects: -13 dBFS in their loudest 50 ms, six decibels over the music; peaks under
    // -6.4 dBFS, so two copies of one effect together stay under full scale.
    static constexpr float kEffectLevel = 0.224f;
    static constexpr float kEffectCeiling = 0.48f;

    static float rms(const std::vector<float>& samples);
    // The RMS of the loudest stretch of kWindow samples (the whole sound when it is shorter).
    static float loudestWindowRms(const std::vector<float>& samples);
    static float peak(const std::vector<float>& samples);
    static float decibels(float amplitude);

    // Scales the samples so `measured` (one of the two above) gives `level`, then down again if
    // a sample would pass `ceiling`.
    static void setLevel(std::vector<float>& samples, float (*measured)(const std::vector<float>&), float level,
                         float ceiling);
};

} // namespace assetgen
