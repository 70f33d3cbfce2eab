// A sound effect as a list of tones played one after another (or at a given time):
//
//     effect se_coin
//     tone wave=pulse25 from=B5 length=0.05 vol=0.3
//     tone wave=pulse25 from=E6 length=0.22 vol=0.3 decay=0.2 sustain=0
//
// from= and to= take note names or Hz; to= slides the pitch over the tone.
#pragma once

#include "Synth.h"
#include "TextBlocks.h"

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

class EffectRecipe final {
public:
    struct Tone {
        VoiceSettings voice;
        float from = 440.0f;
        float to = 0.0f;
        float at = 0.0f;
        float length = 0.1f;
    };

    // Every "effect" block of the file.
    static std::optional<std::vector<EffectRecipe>> parseAll(const std::vector<TextBlock>& blocks,
                                                              const std::string& file);

    const std::string& name() const { return mName; }
    std::vector<float> render() const;

private:
    std::string mName;
    std::vector<Tone> mTones;
};

} // namespace assetgen
