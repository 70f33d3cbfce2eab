/*
 * Renders single notes by adding samples into a shared float buffer, so voices and overlapping
 * tails mix by plain summing. TuneScore uses parseWave and noteFrequency to turn text into
 * settings and pitches; TuneRenderer then calls renderNote for each note or arpeggio slot. Within
 * a note, each sample takes its envelope level first, then its pitch, then the wave, and phase
 * carries over between samples so a changing pitch causes no jump. Nothing is kept between notes,
 * and the arpeggio setting is left to the caller.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.2831853f;

} // namespace

// Matching is exact, case included. An unknown name leaves out untouched.
bool Synth::parseWave(const std::string& name, Wave& out)
{
    static const std::pair<const char*, Wave> kNames[] = {
        {"pulse12", Wave::Pulse12}, {"pulse25", Wave::Pulse25}, {"pulse50", Wave::Pulse50},
        {"triangle", Wave::Triangle}, {"saw", Wave::Saw},       {"noise", Wave::Noise},
        {"kick", Wave::Kick},       {"snare", Wave::Snare},     {"hat", Wave::Hat},
    };
    for (const auto& [text, wave] : kNames) {
        if (name == text) {
            out = wave;
            return true;
        }
    }
    return false;
}

// Counts semitones as MIDI does, with A4 as 69 at 440 Hz. C4 gives (4 + 1) * 12 + 0 = 60, nine
// semitones below A4, so about 261.6 Hz.
float Synth::noteFrequency(const std::string& name)
{
    if (name.size() < 2) {
        return 0.0f;
    }
    // Octaves start at C, not A, so A and B sit at the top of the octave with 9 and 11.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        return 0.0f;
    }
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        // May reach -1: Cb4 becomes 59, the same key as B3.
        --semitone;
        ++i;
    }
    // Exactly one octave digit must be left after the accidental, so "C#", "C10" and "C4x" are all
    // refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        return 0.0f;
    }
    const int octave = name[i] - '0';
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Expects phase in [0, 1). The narrow pulses have a shallower low side, so their mean is not zero;
// TuneRenderer::removeOffset takes that out of the finished loop.
float Synth::oscillator(Wave wave, float phase)
{
    switch (wave) {
    case Wave::Pulse12:
        return phase < 0.125f ? 1.0f : -0.6f;
    case Wave::Pulse25:
        return phase < 0.25f ? 1.0f : -0.7f;
    case Wave::Pulse50:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    default:
        return 2.0f * phase - 1.0f;
    }
}

std::size_t Synth::tailSamples(const VoiceSettings& voice)
{
    // The extra sample lets the release ramp reach zero: 0.06 s gives 1920 steps down plus one
    // final sample at level 0.
    return static_cast<std::size_t>(voice.release * kSampleRate) + 1;
}

void Synth::renderNote(std::vector<float>& buffer, std::size_t start, float seconds, float frequency,
                       const VoiceSettings& voice, float slideTo)
{
    const auto length = static_cast<std::size_t>(seconds * kSampleRate);
    const std::size_t total = length + tailSamples(voice);
    // Only ever grows the buffer, so a tail may run past the length the caller set up, and what is
    // already mixed stays.
    if (buffer.size() < start + total) {
        buffer.resize(start + total, 0.0f);
    }
    float phase = 0.0f;
    // Must not be zero: the feedback of an all-zero register is zero, and the noise would stick.
    unsigned lfsr = 0x4A5Bu;
    float held = 1.0f;
    float releaseFrom = 0.0f;
    float level = 0.0f;
    for (std::size_t n = 0; n < total; ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        // Envelope.
        if (n < length) {
            if (t < voice.attack) {
                level = voice.attack > 0 ? t / voice.attack : 1.0f;
            } else if (t < voice.attack + voice.decay) {
                const float d = (t - voice.attack) / voice.decay;
                level = 1.0f - (1.0f - voice.sustain) * d;
            } else {
                level = voice.sustain;
            }
            // Remembered so that a note ending during its attack or decay fades from the level it
            // had reached instead of jumping to sustain.
            releaseFrom = level;
        } else {
            const float r = static_cast<float>(n - length) / (voice.release * kSampleRate);
            // With a release of 0 the ratio is 0/0; std::max returns its first argument when the
            // other is NaN, so the order here gives silence.
            level = releaseFrom * std::max(0.0f, 1.0f - r);
        }
        // Pitch: slide, vibrato; drums carry their own pitch curves.
        float f = frequency;
        if (slideTo > 0.0f && length > 0) {
            const float k = std::min(1.0f, static_cast<float>(n) / static_cast<float>(length));
            // Moves by equal ratios, which the ear hears as an even slide: 440 to 880 Hz passes
            // 622 Hz halfway. The tail stays at slideTo.
            f = frequency * std::pow(slideTo / frequency, k);
        }
        if (voice.vibratoDepth > 0.0f && t > voice.vibratoDelay) {
            f *= std::pow(2.0f, voice.vibratoDepth / 12.0f * std::sin(kTwoPi * voice.vibratoRate * t));
        }
        float sample = 0.0f;
        switch (voice.wave) {
        case Wave::Kick: {
            // Falls from 185 Hz towards 55 Hz, whatever pitch the note has.
            const float kf = 55.0f + 130.0f * std::exp(-t * 30.0f);
            phase += kf / kSampleRate;
            sample = std::sin(kTwoPi * phase) * std::exp(-t * 9.0f);
            break;
        }
        case Wave::Snare:
        case Wave::Hat:
        case Wave::Noise: {
            // Noise steps a 15-bit shift register once per cycle of its frequency.
            const float nf = voice.wave == Wave::Hat ? 9000.0f : voice.wave == Wave::Snare ? 5000.0f : f;
            phase += nf / kSampleRate;
            // A loop, because a frequency above the sample rate needs several register steps per
            // sample.
            while (phase >= 1.0f) {
                phase -= 1.0f;
                const unsigned bit = (lfsr ^ (lfsr >> 1)) & 1u;
                lfsr = (lfsr >> 1) | (bit << 14);
                held = (lfsr & 1u) ? 1.0f : -1.0f;
            }
            if (voice.wave == Wave::Snare) {
                sample = held * std::exp(-t * 18.0f) * 0.8f +
                         std::sin(kTwoPi * 190.0f * t) * std::exp(-t * 30.0f) * 0.6f;
            } else if (voice.wave == Wave::Hat) {
                sample = held * std::exp(-t * 60.0f);
            } else {
                sample = held;
            }
            break;
        }
        default:
            phase += f / kSampleRate;
            phase -= std::floor(phase);
            sample = oscillator(voice.wave, phase);
            break;
        }
        buffer[start + n] += sample * level * voice.volume;
    }
}

} // namespace assetgen
