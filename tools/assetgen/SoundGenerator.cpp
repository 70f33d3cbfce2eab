/*
 * Turns the tune scores and effect recipes under the source directory's sound folder into Ogg
 * files, with WAV copies of some effects. Tunes are rendered first by a pool of threads sharing
 * one counter; only when all of them succeed are the effects made, one after another on the
 * calling thread. A failure returns false but leaves files already written in place.
 */
#include "SoundGenerator.h"

#include "EffectRecipe.h"
#include "OggWriter.h"
#include "TuneRenderer.h"
#include "TuneScore.h"
#include "WavWriter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace assetgen {

namespace {

// A tune's position here sets its stream serial (index + 1: bgm_shop 1, bgm_story_2 7), so
// reordering the list changes the output bytes.
const char* const kTunes[] = {"bgm_shop",      "bgm_quest",   "bgm_dungeon_1", "bgm_dungeon_2",
                              "bgm_fever",     "bgm_story_1", "bgm_story_2"};
const char* const kEffects[] = {"se_register", "se_coin", "se_attack", "se_damage", "se_finish",
                                "se_item",     "se_click", "se_step",  "se_heal",   "se_fanfare"};
// The notification sounds are played by the system, which wants WAV.
const std::set<std::string> kWavCopies = {"se_register", "se_heal"};

} // namespace

bool SoundGenerator::run(const std::string& sourceDirectory, const std::string& outputDirectory)
{
    const std::string sound = sourceDirectory + "/sound";
    // The tunes are minutes of music each and take most of the time, so they are made side by side,
    // one worker a core. Each tune keeps its own stream serial, so the files do not depend on the
    // order the workers finish in.
    constexpr std::size_t kTuneCount = std::size(kTunes);
    // Starts all false, so a tune that is skipped counts as failed. Each worker writes only the
    // elements whose index it drew, so no lock is needed.
    std::array<bool, kTuneCount> made{};
    std::atomic<std::size_t> next{0};
    const auto makeTunes = [&] {
        // The atomic increment hands each index to exactly one worker; a worker ends once it draws
        // 7 or more.
        for (std::size_t i = next++; i < kTuneCount; i = next++) {
            const std::string path = sound + "/" + kTunes[i] + ".tune";
            const auto blocks = TextBlocks::load(path);
            if (!blocks) {
                std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
                continue;
            }
            const auto score = TuneScore::parse(*blocks, path);
            made[i] = score && OggWriter::write(outputDirectory + "/" + kTunes[i] + ".ogg", TuneRenderer::render(*score),
                                                Synth::kSampleRate, static_cast<int>(i) + 1);
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown; the clamp still gives one
    // worker, and never more than there are tunes.
    std::vector<std::thread> workers(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kTuneCount));
    for (std::thread& worker : workers) {
        worker = std::thread(makeTunes);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Read only after every join, when all workers' results are visible here.
    if (std::find(made.begin(), made.end(), false) != made.end()) {
        return false;
    }
    // Effects continue after the tunes' serials, from 8 upwards in list order.
    int serial = static_cast<int>(kTuneCount) + 1;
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
            // No early exit: if two recipes share a name, the last one wins.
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
