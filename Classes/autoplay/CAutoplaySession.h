// The executable's `--autoplay`: the scripted player at the wheel of the game the window (or the
// headless loop) runs: a new game from the same instant as the test's run, so that both end the
// same, or the game an earlier run left (a killed one, say) from where it stood. Each move the
// player makes is printed; at the end the records are written where asked and the run ends.
#pragma once

#include <cstdint>
#include <string>

#include "autoplay/CScriptedPlayer.h"

class CGameApplication;

class CAutoplaySession final {
public:
    CAutoplaySession(CGameApplication& application, std::string recordsPath);
    // After each frame's step.
    void update();
    bool isOver() const { return mOver; }
    // 0 when the player played to the end and the records were written where asked.
    int exitStatus() const { return mExitStatus; }

private:
    void finish();

    CScriptedPlayer mPlayer;
    std::string mRecordsPath;
    size_t mMovesPrinted = 0;
    uint64_t mFrames = 0;
    bool mOver = false;
    int mExitStatus = 1;
};
