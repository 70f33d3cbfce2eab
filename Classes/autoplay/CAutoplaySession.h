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
    // 2026-06-15 12:00:00 UTC, and the generator's seed until the splash seeds it from the clock:
    // the scene tests' start, which the scripted game's test plays from.
    static constexpr int64_t kStartTime = 1781524800;
    static constexpr uint32_t kSeed = 20261225;
    // Nothing listens there: a login fails at once, as with no network.
    static constexpr const char* kNoServer = "http://127.0.0.1:9";

    // Fixes the clock and seeds the generator; call before the application launches. A new game
    // (`keptLastUpdateTime` 0) starts at kStartTime with kSeed, as the test's run does. A game
    // kept from an earlier run starts where it was last updated, so that it never sees its clock
    // set back (yet never before kStartTime), and with a seed that mixes that moment in, so that
    // it does not draw again what the run before drew.
    static void fixClockAndSeed(int64_t keptLastUpdateTime);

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
