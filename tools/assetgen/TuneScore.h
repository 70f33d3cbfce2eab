// A tune written as text: a header, voices and one track of bars per voice.
//
//     tune tempo=132 beats=4 steps=4          (beats per bar, steps per beat)
//     voice lead wave=pulse25 vol=0.18 decay=0.1 sustain=0.6 vibrato=0.2
//     voice bass wave=triangle vol=0.3
//     track lead
//     | E5/2 G5/2 C6/4 ~/4 -/4 | C4+E4+G4/16 |
//
// Notes are pitch/steps; "-" rests, "~" holds the previous note longer, "a+b+c" is a chord
// (broken up when the voice has arp=), drum voices play "x". A line "repeat N" repeats the
// lines above it in the same track (since the last "repeat") N times in all. Every bar must fill
// exactly beats x steps, and every track must be as long as the others: that length is the loop.
#pragma once

#include "Synth.h"
#include "TextBlocks.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct ScoreNote {
    std::vector<float> frequencies; // one for a note, several for a chord; empty for a drum hit
    int startStep = 0;
    int steps = 0;
};

struct ScoreTrack {
    std::string voice;
    std::vector<ScoreNote> notes;
    int totalSteps = 0;
};

class TuneScore final {
public:
    static std::optional<TuneScore> parse(const std::vector<TextBlock>& blocks, const std::string& file);

    float secondsPerStep() const { return 60.0f / mTempo / static_cast<float>(mStepsPerBeat); }
    int loopSteps() const { return mLoopSteps; }
    const std::map<std::string, VoiceSettings>& voices() const { return mVoices; }
    const std::vector<ScoreTrack>& tracks() const { return mTracks; }

private:
    float mTempo = 120.0f;
    int mBeatsPerBar = 4;
    int mStepsPerBeat = 4;
    int mLoopSteps = 0;
    std::map<std::string, VoiceSettings> mVoices;
    std::vector<ScoreTrack> mTracks;

    bool parseVoice(const TextBlock& block, const std::string& where);
    bool parseTrack(const TextBlock& block, const std::string& where);
};

} // namespace assetgen
