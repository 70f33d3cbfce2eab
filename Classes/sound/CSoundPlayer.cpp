/*
 * Passes each music and effect call straight to the one shared audio engine and keeps no record of
 * what is playing. The only state held here is the three volumes. A volume setter clamps and
 * stores its own factor, then has both products sent again; as those levels belong to the shared
 * engine, the last player to set a volume decides what is heard.
 */
#include "sound/CSoundPlayer.h"

#include "engine/services/AudioEngine.h"

namespace {

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

} // namespace

CSoundPlayer* CSoundPlayer::create() {
    auto* player = new CSoundPlayer();
    // The caller does not own the result and must retain it to keep it.
    player->autorelease();
    return player;
}

void CSoundPlayer::preLoadBgm(const char* name) { audio()->preloadMusic(name); }

void CSoundPlayer::playBgm(const char* name) { playBgm(name, true); }

void CSoundPlayer::playBgm(const char* name, bool loop) { audio()->playMusic(name, loop); }

void CSoundPlayer::stopBgm() { audio()->stopMusic(); }

void CSoundPlayer::pauseBgm() { audio()->pauseMusic(); }

void CSoundPlayer::resumeBgm() { audio()->resumeMusic(); }

bool CSoundPlayer::isPlayingBgm() const { return audio()->isMusicPlaying(); }

void CSoundPlayer::preLoadSe(const char* name) { audio()->preloadEffect(name); }

unsigned CSoundPlayer::playSe(const char* name) { return playSe(name, false); }

unsigned CSoundPlayer::playSe(const char* name, bool loop) { return audio()->playEffect(name, loop); }

void CSoundPlayer::stopSe(unsigned effectId) { audio()->stopEffect(effectId); }

void CSoundPlayer::pauseSe(unsigned effectId) { audio()->pauseEffect(effectId); }

void CSoundPlayer::resumeSe(unsigned effectId) { audio()->resumeEffect(effectId); }

void CSoundPlayer::stopAllSe() { audio()->stopAllEffects(); }

void CSoundPlayer::pauseAllSe() { audio()->pauseAllEffects(); }

void CSoundPlayer::resumeAllSe() { audio()->resumeAllEffects(); }

void CSoundPlayer::setMasterVolume(float volume) {
    mMasterVolume = engine::AudioEngine::clampVolume(volume);
    applyVolumes();
}

void CSoundPlayer::setBgmVolume(float volume) {
    mBgmVolume = engine::AudioEngine::clampVolume(volume);
    applyVolumes();
}

void CSoundPlayer::setSeVolume(float volume) {
    mSeVolume = engine::AudioEngine::clampVolume(volume);
    applyVolumes();
}

void CSoundPlayer::applyVolumes() {
    // The factors are stored unmultiplied, so lowering the master loses nothing: music at 0.8
    // under a master of 0.5 plays at 0.4, and returns to 0.8 once the master is 1 again.
    audio()->setMusicVolume(mBgmVolume * mMasterVolume);
    audio()->setEffectsVolume(mSeVolume * mMasterVolume);
}
