// Music and effects over the engine's audio engine, with a master volume over the music and effect
// volumes. The game's own vocabulary of tunes and effects lives in CShopSound.
#pragma once

#include "engine/base/Ref.h"

class CSoundPlayer : public engine::Ref {
public:
    static CSoundPlayer* create();

    virtual void preLoadBgm(const char* name);
    // Looped.
    virtual void playBgm(const char* name);
    virtual void playBgm(const char* name, bool loop);
    // The tune's data stays loaded for the next play.
    virtual void stopBgm();
    virtual void pauseBgm();
    virtual void resumeBgm();
    virtual bool isPlayingBgm() const;

    virtual void preLoadSe(const char* name);
    // Once. The id of this playing, 0 when nothing was played.
    virtual unsigned playSe(const char* name);
    virtual unsigned playSe(const char* name, bool loop);
    virtual void stopSe(unsigned effectId);
    virtual void pauseSe(unsigned effectId);
    virtual void resumeSe(unsigned effectId);
    virtual void stopAllSe();
    virtual void pauseAllSe();
    virtual void resumeAllSe();

    // Each volume is kept within 0 to 1; music and effects sound at their volume times the master.
    virtual void setMasterVolume(float volume);
    virtual float getMasterVolume() const { return mMasterVolume; }
    virtual void setBgmVolume(float volume);
    virtual float getBgmVolume() const { return mBgmVolume; }
    virtual void setSeVolume(float volume);
    virtual float getSeVolume() const { return mSeVolume; }

protected:
    CSoundPlayer() = default;

private:
    void applyVolumes();

    float mMasterVolume = 1.0f;
    float mBgmVolume = 1.0f;
    float mSeVolume = 1.0f;
};
