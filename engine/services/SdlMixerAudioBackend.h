// Real sound through SDL_mixer: the music streams from its file, effects are decoded into memory
// on first use (or preload) and mixed on a fixed set of channels.
//
// An effect id names one playing of an effect. The channel it played on is reused once it falls
// silent, so an old id stops, pauses or resumes nothing rather than the newer sound.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/services/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend final : public AudioBackend {
public:
    // Opens the audio device; null when there is none (no sound card, a headless run).
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void preloadMusic(const std::string& name) override;
    void playMusic(const std::string& name, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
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
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    explicit SdlMixerAudioBackend(bool ownsAudioSubsystem);
    _Mix_Music* music(const std::string& name);
    Mix_Chunk* chunk(const std::string& name);
    // The sound decoded on first use and kept under its name; null (reported) when it cannot be.
    template <class Sound, class Deleter, class Load>
    Sound* loadOnce(std::map<std::string, std::unique_ptr<Sound, Deleter>>& loaded, const std::string& name,
                    const char* kind, Load load);
    // The path of a sound, or "" (reported once per name) when no search path has it.
    std::string locate(const std::string& name);
    // The channel where `id` is still sounding (playing or paused), or -1.
    int channelOf(unsigned id) const;

    bool mOwnsAudioSubsystem;
    std::map<std::string, std::unique_ptr<_Mix_Music, MusicDeleter>> mMusic;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> mChunks;
    std::set<std::string> mReportedMissing;
    std::vector<unsigned> mChannelIds;
    unsigned mLastEffectId = 0;
};

} // namespace engine
