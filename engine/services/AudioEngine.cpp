/*
 * Owns the current sound back end and the two volumes, which outlive any one back end. Volume
 * changes are clamped, stored, then passed on, and a replacement back end receives the stored
 * values as it is installed.
 */
#include "engine/services/AudioEngine.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/SingletonResets.h"
#include "engine/services/NullAudioBackend.h"
#include "engine/services/SdlMixerAudioBackend.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

} // namespace

// Callers use mBackend without a null check, so it is filled from the start and setBackend keeps
// it so.
AudioEngine::AudioEngine() : mBackend(std::make_unique<NullAudioBackend>()) {}

AudioEngine* AudioEngine::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        instance.reset(new AudioEngine());
        SingletonResets::add(&AudioEngine::resetInstance);
    }
    return instance.get();
}

void AudioEngine::resetInstance() { instanceSlot().reset(); }

bool AudioEngine::openDevice() {
    // SDL_mixer has one device per process; a second open would share it and then close it early.
    if (dynamic_cast<SdlMixerAudioBackend*>(mBackend.get())) return true;
    // Opened before the current back end is touched, so a failure leaves that one in place.
    auto device = SdlMixerAudioBackend::open();
    if (!device) {
        // The game plays on without sound; the recording back end keeps answering its calls.
        ENGINE_LOG_NOTICE("no audio device, sound is off: %s", SDL_GetError());
        return false;
    }
    setBackend(std::move(device));
    return true;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    mBackend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // A new back end knows nothing of earlier settings; music set to 0.4 beforehand is sent again
    // here.
    mBackend->setMusicVolume(mMusicVolume);
    mBackend->setEffectsVolume(mEffectsVolume);
}

float AudioEngine::clampVolume(float volume) {
    // Written as a negation because NaN fails every comparison: volume <= 0 would let it through.
    if (!(volume > 0)) return 0;
    return volume > 1 ? 1 : volume;
}

void AudioEngine::setMusicVolume(float volume) {
    mMusicVolume = clampVolume(volume);
    mBackend->setMusicVolume(mMusicVolume);
}

void AudioEngine::setEffectsVolume(float volume) {
    mEffectsVolume = clampVolume(volume);
    mBackend->setEffectsVolume(mEffectsVolume);
}

} // namespace engine
