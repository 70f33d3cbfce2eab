// The game's tunes and effects by number, honouring the player's music and effect switches in the
// config record. A tune that is already playing is left alone, so scenes can ask for their tune on
// every entry without restarting it.
#pragma once

#include <functional>

#include "frame/TSingleton.h"
#include "sound/CEffectCopyLimit.h"
#include "sound/CSoundPlayer.h"

class CShopSound : public CSoundPlayer, public TSingleton<CShopSound> {
    friend class TSingleton<CShopSound>;

public:
    enum nBgm {
        kBgmNone = 0,
        kBgmShop,
        kBgmQuest,
        kBgmDungeon1,
        kBgmDungeon2,
        kBgmFever,
        kBgmStory1,
        kBgmStory2,
    };
    enum nSe {
        kSeRegister = 0,
        kSeCoin,
        kSeAttack,
        kSeDamage,
        kSeFinish,
        kSeItem,
        kSeClick,
        kSeStep,
        kSeHeal,
        kSeFanfare,
    };

    // With music switched off the music stops and the tune is forgotten, so switching it on again
    // starts the tune from its beginning. Numbers outside the list are ignored.
    void playShopBgm(nBgm bgm);
    // The dungeon tune the quest table names by number; the first for a number it has no tune of.
    static nBgm dungeonBgm(unsigned tune);
    // At most CEffectCopyLimit::kMaxCopies copies of one effect start within its window of frames,
    // counted by the frame count given here (the frame loop's, which the model does not see).
    // Until one is given no frame is known and every effect starts.
    void playShopSe(nSe se);
    void countFramesWith(std::function<unsigned long()> frameCount) { mFrameCount = std::move(frameCount); }
    // Every effect file, in list order; done once at start-up.
    using CSoundPlayer::preLoadSe;
    void preLoadSe();

    // Also forgets the tune.
    void stopBgm() override;
    // Starts the tune again when the device lost it while the game was away.
    void resumeBgm() override;

    nBgm getCurrentBgm() const { return mCurrentBgm; }

private:
    CShopSound() = default;

    nBgm mCurrentBgm = kBgmNone;
    CEffectCopyLimit mCopyLimit;
    std::function<unsigned long()> mFrameCount;
};

// What every scene and window calls to play sound.
void PlayBgm(CShopSound::nBgm bgm);
void PlaySe(CShopSound::nSe se);
