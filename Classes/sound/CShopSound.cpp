/*
 * Turns tune and effect numbers into file names and hands them to CSoundPlayer once the player's
 * switches allow it. The music methods share mCurrentBgm: playShopBgm sets it, stopBgm clears it,
 * and resumeBgm reads it to restart a lost tune. Effects keep no such state, but pass through the
 * copy limit when a frame count has been given.
 */
#include "sound/CShopSound.h"

#include <array>

#include "save/CSavedata.h"

namespace {

// Indexed by CShopSound::nBgm; kBgmNone has no file.
constexpr std::array<const char*, 8> kBgmFiles{
    nullptr,           "bgm_shop.ogg",    "bgm_quest.ogg",   "bgm_dungeon_1.ogg",
    "bgm_dungeon_2.ogg", "bgm_fever.ogg", "bgm_story_1.ogg", "bgm_story_2.ogg",
};

// Indexed by CShopSound::nSe.
constexpr std::array<const char*, 10> kSeFiles{
    "se_register.ogg", "se_coin.ogg", "se_attack.ogg", "se_damage.ogg", "se_finish.ogg",
    "se_item.ogg",     "se_click.ogg", "se_step.ogg",  "se_heal.ogg",   "se_fanfare.ogg",
};

} // namespace

CShopSound::nBgm CShopSound::dungeonBgm(unsigned tune) { return tune == 2 ? kBgmDungeon2 : kBgmDungeon1; }

void CShopSound::playShopBgm(nBgm bgm) {
    // Checked before the same-tune test, so a request for the tune already playing still stops it
    // once music is off.
    if (!SaveConfig()->getBgmEnable()) {
        stopBgm();
        return;
    }
    if (bgm == mCurrentBgm) return;
    const auto index = static_cast<size_t>(bgm);
    if (index >= kBgmFiles.size() || !kBgmFiles[index]) return;
    playBgm(kBgmFiles[index]);
    mCurrentBgm = bgm;
}

void CShopSound::playShopSe(nSe se) {
    if (!SaveConfig()->getSeEnable()) return;
    const auto index = static_cast<size_t>(se);
    if (index >= kSeFiles.size()) return;
    // Asked last, because admit counts the start: a muted or unknown effect takes up no place. Two
    // starts in frame 10 refuse a third until frame 16.
    if (mFrameCount && !mCopyLimit.admit(se, mFrameCount())) return;
    playSe(kSeFiles[index]);
}

void CShopSound::preLoadSe() {
    for (const char* file : kSeFiles) preLoadSe(file);
}

void CShopSound::stopBgm() {
    CSoundPlayer::stopBgm();
    mCurrentBgm = kBgmNone;
}

void CShopSound::resumeBgm() {
    CSoundPlayer::resumeBgm();
    if (isPlayingBgm() || mCurrentBgm == kBgmNone) return;
    const nBgm tune = mCurrentBgm;
    // Cleared first, or playShopBgm would take the tune for one already playing and return.
    mCurrentBgm = kBgmNone;
    playShopBgm(tune);
}

void PlayBgm(CShopSound::nBgm bgm) { CShopSound::sharedInstance()->playShopBgm(bgm); }

void PlaySe(CShopSound::nSe se) { CShopSound::sharedInstance()->playShopSe(se); }
