// Music and sound effects for the game, over a replaceable back end.
//
// The engine starts silent, on the recording null back end: headless runs and tests never touch an
// audio device. The windowed back end calls openDevice() once at start-up; when no device can be
// opened the null back end stays. Volumes are clamped to 0..1 here and carried over to a new back
// end, so a volume set before the device opened still applies.
#pragma once

#include <memory>
#include <string>

#include "engine/services/AudioBackend.h"

namespace engine {

class AudioEngine final {
public:
    static AudioEngine* getInstance();
    // Closes the device and starts again on a fresh null back end at full volume. Tests only.
    static void resetInstance();

    // True when the SDL_mixer back end is now in use.
    bool openDevice();
    // Null puts a fresh null back end in place.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return mBackend.get(); }

    void preloadMusic(const std::string& name) { mBackend->preloadMusic(name); }
    void playMusic(const std::string& name, bool loop) { mBackend->playMusic(name, loop); }
    void stopMusic() { mBackend->stopMusic(); }
    void pauseMusic() { mBackend->pauseMusic(); }
    void resumeMusic() { mBackend->resumeMusic(); }
    bool isMusicPlaying() const { return mBackend->isMusicPlaying(); }
    void setMusicVolume(float volume);
    float getMusicVolume() const { return mMusicVolume; }

    void preloadEffect(const std::string& name) { mBackend->preloadEffect(name); }
    // 0 when nothing was played.
    unsigned playEffect(const std::string& name, bool loop = false) { return mBackend->playEffect(name, loop); }
    void stopEffect(unsigned id) { mBackend->stopEffect(id); }
    void pauseEffect(unsigned id) { mBackend->pauseEffect(id); }
    void resumeEffect(unsigned id) { mBackend->resumeEffect(id); }
    void stopAllEffects() { mBackend->stopAllEffects(); }
    void pauseAllEffects() { mBackend->pauseAllEffects(); }
    void resumeAllEffects() { mBackend->resumeAllEffects(); }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return mEffectsVolume; }
    void unloadEffect(const std::string& name) { mBackend->unloadEffect(name); }

    // Above 1 gives 1; anything not above 0 (NaN included) gives 0.
    static float clampVolume(float volume);

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> mBackend;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
};

} // namespace engine
