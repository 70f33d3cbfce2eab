#include "autoplay/CScriptedPlayer.h"

#include "autoplay/CNewGameMoves.h"
#include "engine/app/Application.h"
#include "engine/base/Format.h"
#include "flow/CGameApplication.h"

CScriptedPlayer::CScriptedPlayer(CGameApplication& application) : mApplication(application) {
    CNewGameMoves::append(mMoves, mFinger);
    // Leaving the game is what saves it: the records are then as a player's phone would keep them.
    mMoves.push_back({"leave the game", [] { return true; }, [this] {
                          mApplication.applicationDidEnterBackground();
                          return true;
                      }});
}

void CScriptedPlayer::update() {
    if (isFinished()) return;
    if (mPauseFrames > 0) {
        --mPauseFrames;
        return;
    }
    const CPlayMove& move = mMoves[mNext];
    ++mFramesWaited;
    // What the player waits for must have held for a glance: a person reacts to a screen that has
    // settled, not to the frame a change began.
    mFramesReady = move.isReady() ? mFramesReady + 1 : 0;
    if (mFramesReady < kGlanceFrames) {
        if (mFramesWaited > static_cast<int>(move.patienceSeconds / engine::kFrameSeconds)) {
            mFailure = engine::format("waited %u frames in vain for: %s", static_cast<unsigned>(mFramesWaited),
                                      move.name.c_str());
        }
        return;
    }
    if (!move.act()) {
        mFailure = engine::format("could not: %s", move.name.c_str());
        return;
    }
    mMade.push_back(move.name);
    ++mNext;
    mFramesWaited = 0;
    mFramesReady = 0;
    mPauseFrames = kGlanceFrames;
}
