// The chiptune voice: pulse, triangle, saw and noise oscillators with an attack/decay/sustain/
// release envelope, vibrato and pitch slides, mixed into a float buffer. The noise comes from a
// fixed shift register, so every run renders the same samples.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class Wave { Pulse12, Pulse25, Pulse50, Triangle, Saw, Noise, Kick, Snare, Hat };

struct VoiceSettings {
    Wave wave = Wave::Pulse50;
    float volume = 0.2f;
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds from full level down to sustain
    float sustain = 0.7f;   // level held while the note lasts
    float release = 0.06f;  // seconds to silence after the note ends
    float vibratoDepth = 0; // in semitones
    float vibratoRate = 5.5f;
    float vibratoDelay = 0.15f;
    float arpeggio = 0.0f;  // seconds per note when a chord is broken up; 0 plays chords whole
};

class Synth final {
public:
    static constexpr int kSampleRate = 32000;

    // "pulse12", "triangle", ...; false for an unknown name.
    static bool parseWave(const std::string& name, Wave& out);
    // "C4", "F#5", "Bb3" to a frequency; 0 for anything else.
    static float noteFrequency(const std::string& name);

    // Adds one note of `seconds` (plus its release) starting at sample `start`; the pitch slides
    // from `frequency` to `slideTo` over the note when slideTo is above 0.
    static void renderNote(std::vector<float>& buffer, std::size_t start, float seconds, float frequency,
                           const VoiceSettings& voice, float slideTo = 0.0f);
    // Samples of the envelope's release tail, for sizing buffers.
    static std::size_t tailSamples(const VoiceSettings& voice);

private:
    static float oscillator(Wave wave, float phase);
};

} // namespace assetgen
