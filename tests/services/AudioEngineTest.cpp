/*
 * Drives AudioEngine twice over: on the null back end, which writes down the commands it is given,
 * and on the SDL mixer back end with a device opened. The null tests run commands and compare the
 * recorded list, the ids and the state the engine reports. The mixer tests play short silent WAV
 * files written to a temporary directory, found through the FileUtils search paths, and gather
 * error lines through the Log sink. AudioEngine, FileUtils and the Log sink are process-wide, so
 * whoever changes them has to put them back before the next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"
#include "engine/services/SdlMixerAudioBackend.h"
#include "tests/base/TempDirectory.h"

namespace {

using engine::AudioEngine;
using engine::NullAudioBackend;
using Call = NullAudioBackend::Call;
using Kind = Call::Kind;

// Starts each test on a fresh engine. The engine owns the back end and `recorder` only borrows it,
// so the pointer must not be used once a test has replaced the back end or reset the engine.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::resetInstance();
        audio = AudioEngine::getInstance();
        // The cast gives null for any other kind of back end; the assertion below then stops the
        // test before its body uses the pointer.
        recorder = dynamic_cast<NullAudioBackend*>(audio->getBackend());
        ASSERT_NE(recorder, nullptr) << "the engine must start on the null back end";
    }
    void TearDown() override { AudioEngine::resetInstance(); }

    AudioEngine* audio = nullptr;
    NullAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, EveryCommandReachesTheBackEndInOrderWithItsArguments) {
    audio->preloadMusic("bgm_shop.ogg");
    audio->playMusic("bgm_shop.ogg", true);
    audio->pauseMusic();
    audio->resumeMusic();
    audio->stopMusic();
    audio->preloadEffect("se_coin.ogg");
    unsigned first = audio->playEffect("se_coin.ogg");
    unsigned second = audio->playEffect("se_step.ogg", true);
    audio->pauseEffect(second);
    audio->resumeEffect(second);
    audio->stopEffect(first);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    audio->unloadEffect("se_coin.ogg");

    // Built after the commands have run, because the two effect ids are known only then. The
    // braces give kind, name, id, loop flag and volume in that order, and what is left out takes
    // its default.
    const std::vector<Call> expected = {
        {Kind::PreloadMusic, "bgm_shop.ogg"}, {Kind::PlayMusic, "bgm_shop.ogg", 0, true},
        {Kind::PauseMusic}, {Kind::ResumeMusic}, {Kind::StopMusic},
        {Kind::PreloadEffect, "se_coin.ogg"}, {Kind::PlayEffect, "se_coin.ogg", first, false},
        {Kind::PlayEffect, "se_step.ogg", second, true}, {Kind::PauseEffect, "", second},
        {Kind::ResumeEffect, "", second}, {Kind::StopEffect, "", first},
        {Kind::PauseAllEffects}, {Kind::ResumeAllEffects}, {Kind::StopAllEffects},
        {Kind::UnloadEffect, "se_coin.ogg"},
    };
    EXPECT_EQ(recorder->calls(), expected);
    // Zero is the answer for an effect that did not start, as the missing-file test below shows,
    // so a started one needs another id.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
}

TEST_F(AudioEngineTest, MusicCountsAsPlayingOnlyBetweenPlayAndStopOrPause) {
    struct Step {
        void (AudioEngine::*command)();
        bool playingAfter;
    };
    EXPECT_FALSE(audio->isMusicPlaying());
    // Resuming music that never started starts nothing.
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("bgm_quest.ogg", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    // The rows are one sequence, not separate cases: each starts from the state the row before
    // left. Playing, then paused (false), resumed (true), stopped (false); a resume after the stop
    // stays false, since there is no paused tune to go on with.
    for (const Step& step : std::vector<Step>{{&AudioEngine::pauseMusic, false},
                                              {&AudioEngine::resumeMusic, true},
                                              {&AudioEngine::stopMusic, false},
                                              {&AudioEngine::resumeMusic, false},
                                              {&AudioEngine::pauseMusic, false}}) {
        (audio->*step.command)();
        // The rows share this one check, so the number of recorded calls is printed to tell which
        // row failed.
        EXPECT_EQ(audio->isMusicPlaying(), step.playingAfter) << recorder->calls().size();
    }
    // A stop must not be final: a new play counts as playing again.
    audio->playMusic("bgm_fever.ogg", true);
    EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheBackEnd) {
    struct Case {
        float given;
        float stored;
    };
    // NaN needs its own row because comparisons with it are false, so a simple pair of range
    // checks would let it through. It has to end as silence, while infinity clamps to full volume.
    // The stored values are exact in a float, so they can be compared with plain equality.
    const std::vector<Case> cases = {{1.5f, 1.0f},  {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                                     {0.0f, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                     {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        // Clearing here leaves just this row's two commands in the record.
        recorder->clearCalls();
        audio->setMusicVolume(c.given);
        audio->setEffectsVolume(c.given);
        EXPECT_EQ(audio->getMusicVolume(), c.stored) << c.given;
        EXPECT_EQ(audio->getEffectsVolume(), c.stored) << c.given;
        // The back end must get the clamped value, not the given one: 1.5 arrives as 1.0.
        EXPECT_EQ(recorder->calls(), (std::vector<Call>{{Kind::SetMusicVolume, "", 0, false, c.stored},
                                                        {Kind::SetEffectsVolume, "", 0, false, c.stored}}));
    }
}

TEST_F(AudioEngineTest, ANewBackEndStartsWithTheVolumesAlreadySet) {
    audio->setMusicVolume(0.5f);
    audio->setEffectsVolume(0.75f);
    auto replacement = std::make_unique<NullAudioBackend>();
    // Taken before the move, as ownership then passes to the engine and `replacement` is left
    // empty.
    NullAudioBackend* fresh = replacement.get();
    audio->setBackend(std::move(replacement));
    EXPECT_EQ(audio->getBackend(), fresh);
    // The volumes are handed over at once, music first, without a further call from the test.
    EXPECT_EQ(fresh->calls(), (std::vector<Call>{{Kind::SetMusicVolume, "", 0, false, 0.5f},
                                                 {Kind::SetEffectsVolume, "", 0, false, 0.75f}}));

    // Null does not leave the engine without a back end: a null recorder takes its place, so the
    // play below has something to reach. `fresh` must not be used from here on.
    audio->setBackend(nullptr);
    ASSERT_NE(dynamic_cast<NullAudioBackend*>(audio->getBackend()), nullptr);
    audio->playEffect("se_click.ogg");
}

TEST_F(AudioEngineTest, EffectIdsStayUniqueOverManyPlays) {
    std::set<unsigned> ids;
    for (int i = 0; i < 500; ++i) ids.insert(audio->playEffect("se_coin.ogg"));
    // A set drops duplicates, so 500 entries after 500 plays mean that no id came twice.
    EXPECT_EQ(ids.size(), 500u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(AudioEngineTest, WithoutADeviceTheNullBackEndStaysAndOneErrorIsLogged) {
    std::vector<std::string> errors;
    // The sink writes to a local vector, so it has to be reset before this test returns.
    engine::Log::setErrorSink([&](const std::string& line) { errors.push_back(line); });
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    // SDL takes its driver from this variable; a name that no driver has makes opening fail on
    // machines with sound as well.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool opened = audio->openDevice();
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // A variable that was not set is removed, because set but empty is a different state.
        unsetenv("SDL_AUDIODRIVER");
    }
    engine::Log::resetErrorSink();

    EXPECT_FALSE(opened);
    // The very same object as before, so the failed attempt swapped nothing and the engine still
    // works on it.
    EXPECT_EQ(audio->getBackend(), recorder);
    EXPECT_EQ(errors.size(), 1u);
    audio->playMusic("bgm_shop.ogg", true);
    EXPECT_TRUE(audio->isMusicPlaying());
}

// A short, silent 16-bit mono WAV file.
void writeWav(const std::string& path, unsigned samples) {
    // WAV numbers are stored low byte first, whatever the machine's own order: 22050 is 0x5622 and
    // goes out as 22 56 00 00.
    auto put32 = [](std::ofstream& out, uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v)); out.put(static_cast<char>(v >> 8)); };
    std::ofstream out(path, std::ios::binary);
    // Two bytes per 16-bit sample: 2205 samples make 4410 bytes.
    uint32_t dataBytes = samples * 2;
    out << "RIFF";
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk with its header, 8 for
    // the data header, then the samples. 4410 data bytes give 4446.
    put32(out, 36 + dataBytes);
    out << "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    // Bytes per second, 22050 samples of 2 bytes; it has to change with the rate or the sample
    // size.
    put32(out, 44100);
    put16(out, 2);
    put16(out, 16);
    out << "data";
    put32(out, dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

// Runs the engine on a device with files of its own, collecting logged errors in `mErrors`.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setSearchPaths({mDir.path()});
        // At 22050 samples a second this is a tenth of a second of sound, and the tune below lasts
        // one second.
        writeWav(mDir.file("se_coin.wav"), 2205);
        writeWav(mDir.file("bgm_loop.wav"), 22050);
        engine::Log::setErrorSink([this](const std::string& line) { mErrors.push_back(line); });
        AudioEngine::resetInstance();
        audio = AudioEngine::getInstance();
        // A skip here passes over the test body, but TearDown still runs and cleans up.
        if (!audio->openDevice()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    }
    void TearDown() override {
        AudioEngine::resetInstance();
        engine::FileUtils::resetInstance();
        // The sink holds `this`, so it must go before the fixture does; it goes last so that lines
        // logged while the engine closes still have a place to land.
        engine::Log::resetErrorSink();
    }

    testing_support::TempDirectory mDir;
    std::vector<std::string> mErrors;
    AudioEngine* audio = nullptr;
};

TEST_F(SdlMixerAudioTest, OpensOnceAndPlaysFilesFoundThroughTheSearchPaths) {
    ASSERT_NE(dynamic_cast<engine::SdlMixerAudioBackend*>(audio->getBackend()), nullptr);
    EXPECT_TRUE(audio->openDevice());

    audio->preloadEffect("se_coin.wav");
    // Looped, because a tenth of a second could be over before the pause, resume and stop reach
    // it. The second one is left running for the unload below.
    unsigned first = audio->playEffect("se_coin.wav", true);
    unsigned second = audio->playEffect("se_coin.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio->pauseEffect(first);
    audio->resumeEffect(first);
    audio->stopEffect(first);
    // Unloading a sound that is still looping must not leave the mixer reading freed memory.
    audio->unloadEffect("se_coin.wav");
    // Unloading does not forget the name: playing it again loads the file anew.
    EXPECT_NE(audio->playEffect("se_coin.wav"), 0u);
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(SdlMixerAudioTest, MissingFilesPlayNothingAndAreReportedOnce) {
    EXPECT_EQ(audio->playEffect("se_none.ogg"), 0u);
    EXPECT_EQ(audio->playEffect("se_none.ogg"), 0u);
    audio->playMusic("bgm_none.ogg", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    // Three failed plays give two lines: the effect is reported the first time only, the tune
    // once.
    EXPECT_EQ(mErrors.size(), 2u);
}

TEST_F(SdlMixerAudioTest, LoopedMusicPlaysUntilPausedOrStopped) {
    // Looped so that the one-second file cannot end by itself between two checks.
    audio->playMusic("bgm_loop.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    // Stopping keeps the tune loaded: it plays again straight away.
    audio->playMusic("bgm_loop.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
}

} // namespace
