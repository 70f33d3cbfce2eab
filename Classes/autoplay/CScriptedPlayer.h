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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/CFinger.h"
#include "autoplay/CGamePlan.h"
#include "autoplay/CPlayMove.h"

class CGameApplication;

class CScriptedPlayer final {
public:
    // Frames the player lets pass after each of its actions before it looks at the screen again,
    // and for which what it waits for must hold before it acts.
    static constexpr int kGlanceFrames = 6;

    using Script = std::function<void(std::vector<CPlayMove>& moves, CFinger& finger, CGameApplication& application)>;

    // The whole game, from wherever it stands (a new game's splash, or a game under way) to the
    // repaid debt, each move planned when the one before is made.
    explicit CScriptedPlayer(CGameApplication& application);
    // A part of it, given in advance, from wherever the game stands.
    CScriptedPlayer(CGameApplication& application, const Script& script);

    // One frame's attention: waits for what the next move needs, then makes it.
    void update();
    bool isFinished() const { return (mNext >= mMoves.size() && mLeft) || hasFailed(); }
    bool hasFailed() const { return !mFailure.empty(); }
    // What the player waited for in vain or could not do, with the screen it was on and the node it
    // looked for there and did not find, when that was it.
    const std::string& failure() const { return mFailure; }
    // The moves made, in order: what a person watching would have seen the player do.
    const std::vector<std::string>& movesMade() const { return mMade; }

private:
    // The butler's talk window stops the game until it is read: the player pages through it and
    // closes it, whatever move it was about to make.
    bool readTalkWindow();
    void advance();
    bool answersQuestion(size_t move) const;
    // The plan's next moves once the last are made; at its end, the player leaves the game.
    void planAhead();
    void fail(const std::string& what);

    CGameApplication& mApplication;
    CFinger mFinger;
    std::unique_ptr<CGamePlan> mPlan;
    std::vector<CPlayMove> mMoves;
    size_t mNext = 0;
    int mFramesWaited = 0;
    int mFramesReady = 0;
    // Frames since the move's action when its effect is awaited; 0 before the action.
    int mActedFrames = 0;
    int mPauseFrames = 0;
    int mTalkFramesShown = 0;
    int mTalkTapsMissed = 0;
    bool mLeft = false;
    std::string mFailure;
    std::vector<std::string> mMade;
};
