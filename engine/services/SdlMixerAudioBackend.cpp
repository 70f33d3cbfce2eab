#include "engine/services/SdlMixerAudioBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 16;

// Maps 0..1 onto 0..MIX_MAX_VOLUME (128), rounding to the nearest step: 0.3 gives 38.4, so 38.
// Nothing is clamped here, and SDL_mixer takes a negative value as a query that changes nothing.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

} // namespace

// The returned pointer is borrowed: the map keeps ownership. Failures are not cached, so the next
// request for the same name searches and loads again.
template <class Sound, class Deleter, class Load>
Sound* SdlMixerAudioBackend::loadOnce(std::map<std::string, std::unique_ptr<Sound, Deleter>>& loaded,
                                      const std::string& name, const char* kind, Load load) {
    auto found = loaded.find(name);
    if (found != loaded.end()) return found->second.get();
    std::string path = locate(name);
    if (path.empty()) return nullptr;
    Sound* sound = load(path.c_str());
    if (!sound) {
        ENGINE_LOG_ERROR("cannot load %s %s: %s", kind, name.c_str(), Mix_GetError());
        return nullptr;
    }
    // The entry is made only after a successful load, so a name found in the map always has a
    // sound behind it.
    loaded[name].reset(sound);
    return sound;
}

void SdlMixerAudioBackend::MusicDeleter::operator()(_Mix_Music* music) const { Mix_FreeMusic(music); }

void SdlMixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

namespace {
// The sound libraries below SDL print their own complaints on standard error when there is no
// device (a page of them on a machine without a sound card); the caller reports the failure in one
// line of its own, so they are silenced while the device is looked for.
class QuietStandardError final {
public:
    // Descriptor 2 belongs to the whole process, so output from other threads is lost too while
    // this object lives. Keep its scope as short as the call it surrounds.
    QuietStandardError() : mSaved(::dup(STDERR_FILENO)) {
        const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved copy the stream could not be restored, so in that case it is left as it
        // is.
        if (mSaved >= 0 && nothing >= 0) ::dup2(nothing, STDERR_FILENO);
        if (nothing >= 0) ::close(nothing);
    }
    ~QuietStandardError() {
        if (mSaved < 0) return;
        ::dup2(mSaved, STDERR_FILENO);
        ::close(mSaved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int mSaved;
};
} // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    bool ownsSubsystem = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        ownsSubsystem = true;
    }
    // Without the decoder the tunes cannot play, but effects in WAV still can: not fatal.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) ENGINE_LOG_ERROR("no OGG decoder: %s", Mix_GetError());
    bool opened = false;
    {
        QuietStandardError quiet;
        opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!opened) {
        Mix_Quit();
        // The audio subsystem stays: quitting it waits for the sound library's device-watching
        // thread, which sleeps a tenth of a second at a time, and would hold the window's start
        // that long for no sound at all.
        return nullptr;
    }
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(ownsSubsystem));
}

// The id table is sized by the number of channels the mixer reports, not by the number asked for.
// Its zeros mean that no effect has been given that channel yet.
SdlMixerAudioBackend::SdlMixerAudioBackend(bool ownsAudioSubsystem)
    : mOwnsAudioSubsystem(ownsAudioSubsystem),
      mChannelIds(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0) {}

// Playback stops before the sounds are freed, and the sounds are freed before the mixer closes.
// The maps are cleared explicitly because members are destroyed only after this body, when the
// mixer would already be gone.
SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    mMusic.clear();
    mChunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (mOwnsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudioBackend::locate(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    // insert() reports true only for a name not yet in the set, which limits the message to the
    // first miss.
    if (path.empty() && mReportedMissing.insert(name).second) ENGINE_LOG_ERROR("no sound file %s", name.c_str());
    return path;
}

_Mix_Music* SdlMixerAudioBackend::music(const std::string& name) {
    return loadOnce(mMusic, name, "music", [](const char* path) { return Mix_LoadMUS(path); });
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& name) {
    return loadOnce(mChunks, name, "effect", [](const char* path) { return Mix_LoadWAV(path); });
}

// Mix_Playing() is also non-zero for a paused channel, which lets resumeEffect() find its effect.
// An effect that has ended leaves its id in the table, and this test is what rejects it.
int SdlMixerAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (size_t channel = 0; channel < mChannelIds.size(); ++channel) {
        if (mChannelIds[channel] == id && Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
    }
    return -1;
}

void SdlMixerAudioBackend::preloadMusic(const std::string& name) { music(name); }

void SdlMixerAudioBackend::playMusic(const std::string& name, bool loop) {
    _Mix_Music* tune = music(name);
    // A tune that cannot be loaded leaves the current music playing, since the mixer has not been
    // called yet.
    if (!tune) return;
    // 1 means "play once" in every SDL_mixer version; -1 is for ever.
    if (Mix_PlayMusic(tune, loop ? -1 : 1) != 0) ENGINE_LOG_ERROR("cannot play music %s: %s", name.c_str(), Mix_GetError());
}

void SdlMixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

void SdlMixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

// Mix_PlayingMusic() stays non-zero while the music is paused, so the pause has to be tested
// separately.
bool SdlMixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlMixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void SdlMixerAudioBackend::preloadEffect(const std::string& name) { chunk(name); }

unsigned SdlMixerAudioBackend::playEffect(const std::string& name, bool loop) {
    Mix_Chunk* sound = chunk(name);
    if (!sound) return 0;
    // The first -1 asks for any free channel. The last argument counts repeats, not plays, so 0
    // plays the effect once, unlike the 1 used for music.
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    // Every channel busy: the effect is dropped, as a device with few voices would.
    if (channel < 0 || static_cast<size_t>(channel) >= mChannelIds.size()) return 0;
    // Ids skip 0 when the counter wraps, because 0 is the answer for an effect that did not start.
    if (++mLastEffectId == 0) ++mLastEffectId;
    // Overwriting the entry retires the id of whatever played on this channel before.
    mChannelIds[static_cast<size_t>(channel)] = mLastEffectId;
    return mLastEffectId;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::pauseEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioBackend::resumeEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlMixerAudioBackend::pauseAllEffects() { Mix_Pause(-1); }

void SdlMixerAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlMixerAudioBackend::setEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

void SdlMixerAudioBackend::unloadEffect(const std::string& name) {
    auto found = mChunks.find(name);
    if (found == mChunks.end()) return;
    // The mixer would go on reading a freed chunk on any channel still playing it.
    for (int channel = 0; channel < static_cast<int>(mChannelIds.size()); ++channel) {
        // Several channels may be playing the same chunk, so the loop goes through them all.
        // Mix_GetChunk() may also name a chunk that has already finished, and halting such a
        // channel does no harm.
        if (Mix_GetChunk(channel) == found->second.get()) Mix_HaltChannel(channel);
    }
    mChunks.erase(found);
}

} // namespace engine
