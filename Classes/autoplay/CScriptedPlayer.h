// A player who plays a whole game through the screen alone: taps at the centres of the buttons,
// rows and coins it sees, types through the input box's text-input entry points, and when the
// game asks it to wait for real time it leaves the game, moves the clock and comes back, as a
// person putting the phone away would. It reads the screen and the records to decide what to do
// next; it never writes a record nor calls a rule.
//
// It is driven once a frame, after the director's step, so the same player runs under a test
// that steps frames and in the executable's own frame loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/CFinger.h"
#include "autoplay/CPlayMove.h"

class CGameApplication;

class CScriptedPlayer final {
public:
    // Frames the player lets pass after each of its actions before it looks at the screen again,
    // and for which what it waits for must hold before it acts.
    static constexpr int kGlanceFrames = 6;

    explicit CScriptedPlayer(CGameApplication& application);

    // One frame's attention: waits for what the next move needs, then makes it.
    void update();
    bool isFinished() const { return mNext >= mMoves.size() || hasFailed(); }
    bool hasFailed() const { return !mFailure.empty(); }
    // What the player waited for in vain, and on which screen.
    const std::string& failure() const { return mFailure; }
    // The moves made, in order: what a person watching would have seen the player do.
    const std::vector<std::string>& movesMade() const { return mMade; }

private:
    CGameApplication& mApplication;
    CFinger mFinger;
    std::vector<CPlayMove> mMoves;
    size_t mNext = 0;
    int mFramesWaited = 0;
    int mFramesReady = 0;
    int mPauseFrames = 0;
    std::string mFailure;
    std::vector<std::string> mMade;
};
