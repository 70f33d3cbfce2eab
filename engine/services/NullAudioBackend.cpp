/*
 * Commands go through record(), which appends one entry to a list that grows until clearCalls()
 * empties it. Two flags beside the list follow the music commands and answer isMusicPlaying(),
 * while a counter supplies effect ids; clearing the list resets neither. Names and ids are stored
 * unchecked, so stopping an effect that was never played is recorded like any other call.
 */
#include "engine/services/NullAudioBackend.h"

namespace engine {

using Kind = NullAudioBackend::Call::Kind;

void NullAudioBackend::record(Kind kind, const std::string& name, unsigned id, bool loop, float volume) {
    mCalls.push_back({kind, name, id, loop, volume});
}

void NullAudioBackend::preloadMusic(const std::string& name) { record(Kind::PreloadMusic, name); }

void NullAudioBackend::playMusic(const std::string& name, bool loop) {
    record(Kind::PlayMusic, name, 0, loop);
    mMusicStarted = true;
    mMusicPaused = false;
}

void NullAudioBackend::stopMusic() {
    record(Kind::StopMusic);
    mMusicStarted = false;
    mMusicPaused = false;
}

void NullAudioBackend::pauseMusic() {
    record(Kind::PauseMusic);
    // Without music started the pause is recorded but has no other effect. After a stop, resuming
    // cannot make the music count as playing, because mMusicStarted stays false.
    if (mMusicStarted) mMusicPaused = true;
}

void NullAudioBackend::resumeMusic() {
    record(Kind::ResumeMusic);
    mMusicPaused = false;
}

void NullAudioBackend::setMusicVolume(float volume) { record(Kind::SetMusicVolume, {}, 0, false, volume); }

void NullAudioBackend::preloadEffect(const std::string& name) { record(Kind::PreloadEffect, name); }

unsigned NullAudioBackend::playEffect(const std::string& name, bool loop) {
    ++mLastEffectId;
    // The unsigned counter wraps to 0 after its largest value; 0 is skipped because calls without
    // an effect id carry it.
    if (mLastEffectId == 0) ++mLastEffectId;
    record(Kind::PlayEffect, name, mLastEffectId, loop);
    return mLastEffectId;
}

void NullAudioBackend::stopEffect(unsigned id) { record(Kind::StopEffect, {}, id); }

void NullAudioBackend::pauseEffect(unsigned id) { record(Kind::PauseEffect, {}, id); }

void NullAudioBackend::resumeEffect(unsigned id) { record(Kind::ResumeEffect, {}, id); }

void NullAudioBackend::stopAllEffects() { record(Kind::StopAllEffects); }

void NullAudioBackend::pauseAllEffects() { record(Kind::PauseAllEffects); }

void NullAudioBackend::resumeAllEffects() { record(Kind::ResumeAllEffects); }

void NullAudioBackend::setEffectsVolume(float volume) { record(Kind::SetEffectsVolume, {}, 0, false, volume); }

void NullAudioBackend::unloadEffect(const std::string& name) { record(Kind::UnloadEffect, name); }

} // namespace engine
