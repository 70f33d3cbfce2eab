// Every tune and effect decodes through the mixer the game plays them with; tunes have a loop's
// length, no offset and join end to start without a click; effects are heard over the music.
#include "AssetPaths.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SoundLevel.h"

namespace {

constexpr int kRate = 32000;

const char* const kTunes[] = {"bgm_shop",    "bgm_quest",   "bgm_dungeon_1", "bgm_dungeon_2",
                              "bgm_fever",   "bgm_story_1", "bgm_story_2"};
const char* const kEffects[] = {"se_register.ogg", "se_coin.ogg",  "se_attack.ogg", "se_damage.ogg", "se_finish.ogg",
                                "se_item.ogg",     "se_click.ogg", "se_step.ogg",   "se_heal.ogg",   "se_fanfare.ogg", "se_register.wav",
                                "se_heal.wav"};

class SoundFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mono at the rate the tunes are made at, so decoding involves no resampling that could
        // itself disturb the ends.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        opened = true;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(frequency, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 1);
    }
    void TearDown() override
    {
        if (opened) {
            Mix_CloseAudio();
        }
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool opened = false;

    // The whole file decoded into samples; empty when the mixer cannot read it.
    static std::vector<std::int16_t> decode(const std::string& file)
    {
        Mix_Chunk* chunk = Mix_LoadWAV((asset_test::resourceDir() + "/" + file).c_str());
        if (chunk == nullptr) {
            ADD_FAILURE() << file << ": " << Mix_GetError();
            return {};
        }
        std::vector<std::int16_t> samples(chunk->alen / 2);
        std::memcpy(samples.data(), chunk->abuf, samples.size() * 2);
        Mix_FreeChunk(chunk);
        return samples;
    }
    static std::vector<float> decodeFloats(const std::string& file)
    {
        std::vector<float> out;
        for (const std::int16_t s : decode(file)) {
            out.push_back(static_cast<float>(s) / 32768.0f);
        }
        return out;
    }
    static int peak(const std::vector<std::int16_t>& samples)
    {
        int loudest = 0;
        for (const std::int16_t s : samples) {
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        }
        return loudest;
    }
};

TEST_F(SoundFilesTest, TunesDecodeAsMusicAndLastALoopOfOneToTwoMinutes)
{
    for (const char* tune : kTunes) {
        const std::string file = std::string(tune) + ".ogg";
        Mix_Music* music = Mix_LoadMUS((asset_test::resourceDir() + "/" + file).c_str());
        EXPECT_NE(music, nullptr) << file << ": " << Mix_GetError();
        Mix_FreeMusic(music);
        const auto samples = decode(file);
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GE(seconds, 60.0) << file;
        EXPECT_LE(seconds, 120.0) << file;
        // Audible, and never at full scale where the encoder's error would clip.
        EXPECT_GT(peak(samples), 8000) << file;
        EXPECT_LT(peak(samples), 32000) << file;
    }
}

// Across the seam the wave must move no more than it usually does near it: the step from the
// last sample to the first may not exceed nine in ten of the steps around the two ends. A cut
// through a sounding note, the click of a badly made loop, jumps far beyond that.
TEST_F(SoundFilesTest, TunesJoinEndToStartWithoutAClick)
{
    constexpr std::size_t kNear = 256;
    for (const char* tune : kTunes) {
        const auto samples = decode(std::string(tune) + ".ogg");
        ASSERT_GT(samples.size(), 2 * kNear);
        std::vector<int> steps;
        for (std::size_t i = 0; i + 1 < kNear; ++i) {
            steps.push_back(std::abs(samples[i + 1] - samples[i]));
            const std::size_t j = samples.size() - kNear + i;
            steps.push_back(std::abs(samples[j + 1] - samples[j]));
        }
        std::sort(steps.begin(), steps.end());
        const int usual = steps[steps.size() * 9 / 10];
        const int seam = std::abs(samples.front() - samples.back());
        EXPECT_LE(seam, usual + 32) << tune << ": the seam jumps " << seam << ", nine in ten steps nearby stay within "
                                    << usual;
    }
}

// An offset makes the first sample of a tune started from silence a step: a tick.
TEST_F(SoundFilesTest, TunesSwingAroundZero)
{
    for (const char* tune : kTunes) {
        const auto samples = decodeFloats(std::string(tune) + ".ogg");
        ASSERT_FALSE(samples.empty());
        double sum = 0.0;
        for (const float s : samples) {
            sum += s;
        }
        EXPECT_LT(std::abs(sum / static_cast<double>(samples.size())), 0.002) << tune;
    }
}

// Median of the 50 ms windows' RMS: how loud a tune is most of the time.
float usualLevel(const std::vector<float>& samples)
{
    std::vector<float> levels;
    for (std::size_t at = 0; at + assetgen::SoundLevel::kWindow <= samples.size(); at += assetgen::SoundLevel::kWindow) {
        const std::vector<float> window(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                        samples.begin() + static_cast<std::ptrdiff_t>(at + assetgen::SoundLevel::kWindow));
        levels.push_back(assetgen::SoundLevel::rms(window));
    }
    std::sort(levels.begin(), levels.end());
    return levels.empty() ? 0.0f : levels[levels.size() / 2];
}

// At the default volumes (all full) each effect must stand out of the loudest tune by a few
// decibels in its loudest moment, or a click or a step is lost under the music.
TEST_F(SoundFilesTest, EveryEffectIsHeardOverEveryTune)
{
    float loudestTune = 0.0f;
    for (const char* tune : kTunes) {
        loudestTune = std::max(loudestTune, usualLevel(decodeFloats(std::string(tune) + ".ogg")));
    }
    ASSERT_GT(loudestTune, 0.0f);
    for (const char* effect : kEffects) {
        const float level = assetgen::SoundLevel::loudestWindowRms(decodeFloats(effect));
        EXPECT_GE(assetgen::SoundLevel::decibels(level) - assetgen::SoundLevel::decibels(loudestTune), 4.0f)
            << effect << " at " << assetgen::SoundLevel::decibels(level) << " dBFS";
    }
}

// The game lets two copies of one effect start together; even in phase they stay under full scale.
TEST_F(SoundFilesTest, TwoCopiesOfAnEffectStayUnderFullScale)
{
    for (const char* effect : kEffects) {
        EXPECT_LT(2 * peak(decode(effect)), 32767) << effect;
    }
}

TEST_F(SoundFilesTest, EffectsDecodeAndAreShortAudibleBlips)
{
    for (const char* effect : kEffects) {
        const auto samples = decode(effect);
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GT(seconds, 0.02) << effect;
        EXPECT_LT(seconds, 1.5) << effect;
        EXPECT_GT(peak(samples), 4000) << effect;
        // They end in silence, so cutting one off or playing the next never clicks.
        ASSERT_FALSE(samples.empty());
        EXPECT_LT(std::abs(samples.back()), 64) << effect;
    }
}

} // namespace
