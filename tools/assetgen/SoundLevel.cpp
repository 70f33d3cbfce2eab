/*
 * Measures samples as average, loudest-window and peak amplitude, and scales a sound to a wanted
 * level. setLevel() takes one of the measures as a function pointer and uses peak() itself for the
 * ceiling.
 */
#include "SoundLevel.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

float SoundLevel::rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (const float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float SoundLevel::loudestWindowRms(const std::vector<float>& samples)
{
    // A sound shorter than the window is measured whole, and an empty one returns before the
    // division.
    const std::size_t window = std::min(kWindow, samples.size());
    if (window == 0) {
        return 0.0f;
    }
    // A running sum over the window, one sample in and one out at each step.
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    double loudest = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i] -
               static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

float SoundLevel::peak(const std::vector<float>& samples)
{
    float loudest = 0.0f;
    for (const float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    return loudest;
}

float SoundLevel::decibels(float amplitude)
{
    // The floor keeps silence out of the logarithm; it reads as -120 dB.
    return 20.0f * std::log10(std::max(amplitude, 1e-6f));
}

void SoundLevel::setLevel(std::vector<float>& samples, float (*measured)(const std::vector<float>&), float level,
                          float ceiling)
{
    const float now = measured(samples);
    // Silence has no level to scale from and is left as it is.
    if (now <= 0.0f) {
        return;
    }
    // The smaller gain wins, so the ceiling outranks the level: measured 0.056 for a level of
    // 0.112 asks for 2, but a peak of 0.4 under 0.6 allows 1.5.
    const float gain = std::min(level / now, ceiling / std::max(peak(samples), 1e-6f));
    for (float& s : samples) {
        s *= gain;
    }
}

} // namespace assetgen
