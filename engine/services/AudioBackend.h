// What the audio engine needs from a sound system: one music stream and any number of effects.
//
// Sounds are named as the game names them ("bgm_shop.ogg"); a back end that plays real sound finds
// the files through FileUtils. Effect ids are never 0, so 0 can mean "nothing was played".
// Volumes arrive already clamped to 0..1.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& name) = 0;
    virtual void playMusic(const std::string& name, bool loop) = 0;
    // Keeps the music's data loaded for the next play.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started and neither stopped, finished nor paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& name) = 0;
    // The id of this playing, or 0 when it could not be played.
    virtual unsigned playEffect(const std::string& name, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void unloadEffect(const std::string& name) = 0;
};

} // namespace engine
