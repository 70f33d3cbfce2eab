#include "TuneRenderer.h"

#include "SoundLevel.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Notes sound for this share of their written length, which keeps repeated notes distinct.
constexpr float kGate = 0.9f;

} // namespace

void TuneRenderer::smoothLoop(std::vector<float>& samples, float coefficient)
{
    if (samples.empty()) {
        return;
    }
    // One pass to learn the state the filter has at the loop's end, then the real pass from it.
    float state = 0.0f;
    for (const float s : samples) {
        state += coefficient * (s - state);
    }
    for (float& s : samples) {
        state += coefficient * (s - state);
        s = state;
    }
}

void TuneRenderer::removeOffset(std::vector<float>& samples)
{
    double sum = 0.0;
    for (const float s : samples) {
        sum += s;
    }
    const auto mean = static_cast<float>(sum / static_cast<double>(std::max<std::size_t>(samples.size(), 1)));
    for (float& s : samples) {
        s -= mean;
    }
}

std::vector<float> TuneRenderer::render(const TuneScore& score)
{
    const float stepSeconds = score.secondsPerStep();
    const auto loopLength = static_cast<std::size_t>(std::lround(score.loopSteps() * stepSeconds * Synth::kSampleRate));
    std::vector<float> buffer(loopLength, 0.0f);
    for (const ScoreTrack& track : score.tracks()) {
        const VoiceSettings& voice = score.voices().at(track.voice);
        for (const ScoreNote& note : track.notes) {
            const auto start = static_cast<std::size_t>(std::lround(note.startStep * stepSeconds * Synth::kSampleRate));
            const float seconds = static_cast<float>(note.steps) * stepSeconds * kGate;
            if (note.frequencies.empty()) {
                Synth::renderNote(buffer, start, seconds, 0.0f, voice);
            } else if (note.frequencies.size() > 1 && voice.arpeggio > 0.0f) {
                // A broken chord: its notes in turn, one arpeggio slot each, for the whole length.
                const int slots = std::max(1, static_cast<int>(seconds / voice.arpeggio));
                for (int i = 0; i < slots; ++i) {
                    const auto at = start + static_cast<std::size_t>(std::lround(i * voice.arpeggio * Synth::kSampleRate));
                    Synth::renderNote(buffer, at, voice.arpeggio, note.frequencies[static_cast<std::size_t>(i) % note.frequencies.size()], voice);
                }
            } else {
                VoiceSettings part = voice;
                part.volume /= std::sqrt(static_cast<float>(note.frequencies.size()));
                for (const float f : note.frequencies) {
                    Synth::renderNote(buffer, start, seconds, f, part);
                }
            }
        }
    }
    // Fold everything past the loop onto its beginning: the next time round it overlaps there.
    for (std::size_t i = loopLength; i < buffer.size(); ++i) {
        buffer[i % loopLength] += buffer[i];
    }
    buffer.resize(loopLength);
    smoothLoop(buffer, 0.55f);
    removeOffset(buffer);
    SoundLevel::setLevel(buffer, SoundLevel::rms, SoundLevel::kTuneLevel, SoundLevel::kTuneCeiling);
    return buffer;
}

} // namespace assetgen
