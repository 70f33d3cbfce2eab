// The silent back end: plays nothing and records every command, so tests can check what the game
// asked for. It is the engine's default, and what runs when no audio device can be opened.
//
// It keeps just enough state to answer like a real device: the music counts as playing from play
// until stop or pause, and each effect play gets a fresh id. Queries are not recorded.
#pragma once

#include <vector>

#include "engine/services/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Call {
        enum class Kind {
            PreloadMusic, PlayMusic, StopMusic, PauseMusic, ResumeMusic, SetMusicVolume,
            PreloadEffect, PlayEffect, StopEffect, PauseEffect, ResumeEffect,
            StopAllEffects, PauseAllEffects, ResumeAllEffects, SetEffectsVolume, UnloadEffect,
        };
        Kind kind;
        std::string name = {};  // the sound, for the commands that take one
        unsigned id = 0;   // the effect id given (stop/pause/resume) or handed out (play)
        bool loop = false;
        float volume = 0;

        bool operator==(const Call&) const = default;
    };

    const std::vector<Call>& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }

    void preloadMusic(const std::string& name) override;
    void playMusic(const std::string& name, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return mMusicStarted && !mMusicPaused; }
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& name) override;
    unsigned playEffect(const std::string& name, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& name) override;

private:
    void record(Call::Kind kind, const std::string& name = {}, unsigned id = 0, bool loop = false, float volume = 0);

    std::vector<Call> mCalls;
    bool mMusicStarted = false;
    bool mMusicPaused = false;
    unsigned mLastEffectId = 0;
};

} // namespace engine
