/*
 * Turns "effect" text blocks into lists of tones and renders such a list into samples. parseAll
 * reads each body line as one tone and keeps a running time cursor, so tones follow one another
 * unless a line sets its own start. render then mixes the tones through Synth into one buffer and
 * levels the whole.
 */
#include "EffectRecipe.h"

#include "SoundLevel.h"
#include "Synth.h"

#include <cstdio>

namespace assetgen {

namespace {

// Tries a note name first, then a plain number. All numeric keys go through here, so "vol" would
// accept a note name as well.
std::optional<float> pitchOrNumber(const std::string& text)
{
    if (const float f = Synth::noteFrequency(text); f > 0.0f) {
        return f;
    }
    return TextBlocks::toFloat(text);
}

} // namespace

// One bad line rejects the whole file: the caller gets nullopt, not the effects read so far.
std::optional<std::vector<EffectRecipe>> EffectRecipe::parseAll(const std::vector<TextBlock>& blocks,
                                                                const std::string& file)
{
    std::vector<EffectRecipe> out;
    for (const TextBlock& block : blocks) {
        if (block.header.size() != 2 || block.header[0] != "effect") {
            std::fprintf(stderr, "%s:%d: expected \"effect <name>\"\n", file.c_str(), block.line);
            return std::nullopt;
        }
        EffectRecipe recipe;
        recipe.mName = block.header[1];
        float cursor = 0.0f;
        int lineNo = block.line;
        for (const std::string& line : block.body) {
            ++lineNo;
            const TextBlock toneLine{TextBlocks::splitWords(line), {}, lineNo};
            if (toneLine.header.empty() || toneLine.header[0] != "tone") {
                std::fprintf(stderr, "%s:%d: expected a tone line\n", file.c_str(), lineNo);
                return std::nullopt;
            }
            Tone tone;
            tone.voice.release = 0.02f;
            tone.voice.decay = 0.05f;
            bool ok = Synth::parseWave(toneLine.option("wave").value_or("pulse50"), tone.voice.wave);
            // Pairs each key with the field it fills. A key missing from the line leaves its field
            // at the default.
            const std::pair<const char*, float*> numbers[] = {
                {"from", &tone.from},           {"to", &tone.to},
                {"at", &tone.at},               {"length", &tone.length},
                {"vol", &tone.voice.volume},    {"attack", &tone.voice.attack},
                {"decay", &tone.voice.decay},   {"sustain", &tone.voice.sustain},
                {"release", &tone.voice.release}, {"vibrato", &tone.voice.vibratoDepth},
            };
            // Set before the options are read, so that "at" can override it.
            tone.at = cursor;
            for (const auto& [key, target] : numbers) {
                if (const auto text = toneLine.option(key)) {
                    const auto value = pitchOrNumber(*text);
                    ok = ok && value.has_value();
                    if (value) {
                        *target = *value;
                    }
                }
            }
            if (!ok) {
                std::fprintf(stderr, "%s:%d: bad tone\n", file.c_str(), lineNo);
                return std::nullopt;
            }
            tone.voice.vibratoDelay = 0.0f;
            // The next tone starts where this one ends, even after an explicit "at". Lengths 0.05
            // and 0.22 give starts at 0 and 0.05 and leave the cursor at 0.27.
            cursor = tone.at + tone.length;
            recipe.mTones.push_back(tone);
        }
        out.push_back(std::move(recipe));
    }
    return out;
}

std::vector<float> EffectRecipe::render() const
{
    std::vector<float> buffer;
    for (const Tone& tone : mTones) {
        // The start becomes an unsigned sample index, so "at" must not be negative. A tone without
        // "to" passes 0 here.
        Synth::renderNote(buffer, static_cast<std::size_t>(tone.at * Synth::kSampleRate), tone.length, tone.from,
                          tone.voice, tone.to);
    }
    // A few milliseconds of silence at the end so the last edge does not click.
    buffer.resize(buffer.size() + Synth::kSampleRate / 100, 0.0f);
    // Levelled once, after all tones are in, so their volumes relative to each other are kept.
    SoundLevel::setLevel(buffer, SoundLevel::loudestWindowRms, SoundLevel::kEffectLevel, SoundLevel::kEffectCeiling);
    return buffer;
}

} // namespace assetgen
