// Turns a score into one seamless loop of samples: tails that ring past the loop's end are
// folded back onto its start and the final smoothing filter runs around the loop, so the last
// sample leads into the first exactly as any two neighbours do.
#pragma once

#include "TuneScore.h"

#include <vector>

namespace assetgen {

class TuneRenderer final {
public:
    static std::vector<float> render(const TuneScore& score);
    // Gentle one-pole low-pass that takes the edge off raw pulse waves, run circularly.
    static void smoothLoop(std::vector<float>& samples, float coefficient);
    // Takes out the loop's mean: pulse voices sit off centre, and a tune starting from silence
    // with an offset starts with a tick. Over a whole loop that is seamless.
    static void removeOffset(std::vector<float>& samples);
};

} // namespace assetgen
