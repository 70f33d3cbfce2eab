#include "SoundGenerator.h"

#include "EffectRecipe.h"
#include "OggWriter.h"
#include "TuneRenderer.h"
#include "TuneScore.h"
#include "WavWriter.h"

#include <cstdio>
#include <set>

namespace assetgen {

namespace {

const char* const kTunes[] = {"bgm_shop",      "bgm_quest",   "bgm_dungeon_1", "bgm_dungeon_2",
                              "bgm_fever",     "bgm_story_1", "bgm_story_2"};
const char* const kEffects[] = {"se_register", "se_coin", "se_attack", "se_damage", "se_finish",
                                "se_item",     "se_click", "se_step",  "se_heal"};
// The notification sounds are played by the system, which wants WAV.
const std::set<std::string> kWavCopies = {"se_register", "se_heal"};

} // namespace

bool SoundGenerator::run(const std::string& sourceDirectory, const std::string& outputDirectory)
{
    const std::string sound = sourceDirectory + "/sound";
    int serial = 1;
    for (const char* name : kTunes) {
        const std::string path = sound + "/" + name + ".tune";
        const auto blocks = TextBlocks::load(path);
        if (!blocks) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
            return false;
        }
        const auto score = TuneScore::parse(*blocks, path);
        if (!score || !OggWriter::write(outputDirectory + "/" + name + ".ogg", TuneRenderer::render(*score),
                                        Synth::kSampleRate, serial++)) {
            return false;
        }
    }
    const std::string effectsPath = sound + "/effects.txt";
    const auto blocks = TextBlocks::load(effectsPath);
    const auto recipes = blocks ? EffectRecipe::parseAll(*blocks, effectsPath) : std::nullopt;
    if (!recipes) {
        std::fprintf(stderr, "assetgen: cannot use %s\n", effectsPath.c_str());
        return false;
    }
    for (const char* name : kEffects) {
        const EffectRecipe* recipe = nullptr;
        for (const EffectRecipe& r : *recipes) {
            recipe = r.name() == name ? &r : recipe;
        }
        if (recipe == nullptr) {
            std::fprintf(stderr, "%s: no effect %s\n", effectsPath.c_str(), name);
            return false;
        }
        const std::vector<float> samples = recipe->render();
        if (!OggWriter::write(outputDirectory + "/" + name + ".ogg", samples, Synth::kSampleRate, serial++)) {
            return false;
        }
        if (kWavCopies.contains(name) &&
            !WavWriter::write(outputDirectory + "/" + name + ".wav", samples, Synth::kSampleRate)) {
            return false;
        }
    }
    return true;
}

} // namespace assetgen
