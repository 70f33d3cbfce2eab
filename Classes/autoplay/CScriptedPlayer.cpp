#include "autoplay/CScriptedPlayer.h"

#include "autoplay/CLookout.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CScreenReader.h"
#include "engine/app/Application.h"
#include "engine/base/Format.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/ControlButton.h"
#include "root/CGameApplication.h"
#include "widgets/CTalkWindow.h"

CScriptedPlayer::CScriptedPlayer(CGameApplication& application)
    : mApplication(application), mPlan(std::make_unique<CGamePlan>(mFinger, application)) {}

CScriptedPlayer::CScriptedPlayer(CGameApplication& application, const Script& script) : mApplication(application) {
    script(mMoves, mFinger, mApplication);
}

void CScriptedPlayer::planAhead() {
    std::vector<CPlayMove> next;
    if (mPlan) next = mPlan->nextMoves();
    if (next.empty()) {
        // Leaving the game is what saves it: the records are then as a player's phone would keep them.
        next.push_back({"leave the game", [] { return true; }, [this] {
                            mApplication.applicationDidEnterBackground();
                            mLeft = true;
                            return true;
                        }});
    }
    for (auto& move : next) mMoves.push_back(std::move(move));
}

void CScriptedPlayer::update() {
    // A frame still unfinished shows nothing new: the player waits for the whole frame, and counts
    // none of the steps it took.
    if (isFinished() || engine::Director::getInstance()->isFrameUnfinished()) return;
    if (mPauseFrames > 0) {
        --mPauseFrames;
        return;
    }
    if (readTalkWindow()) return;
    if (mNext >= mMoves.size()) planAhead();
    const CPlayMove& move = mMoves[mNext];
    // What the last frame's look missed is what the player waited for in vain.
    if (++mFramesWaited > static_cast<int>(move.patienceSeconds / engine::kFrameSeconds)) {
        fail(engine::format("waited %u frames in vain for: %s", static_cast<unsigned>(mFramesWaited),
                            move.name.c_str()));
        return;
    }
    CLookout::forget();
    if (mActedFrames > 0) {
        if (move.isDone()) {
            advance();
            return;
        }
        if (++mActedFrames < move.retryFrames) return;
        mActedFrames = 0;
    }
    // What the player waits for must have held for a glance: a person reacts to a screen that has
    // settled, not to the frame a change began.
    mFramesReady = move.isReady() ? mFramesReady + 1 : 0;
    if (mFramesReady < kGlanceFrames) return;
    if (!move.act()) {
        fail("could not: " + move.name);
        return;
    }
    if (move.isDone && !move.isDone()) {
        mActedFrames = 1;
        mFramesReady = 0;
        return;
    }
    advance();
}

bool CScriptedPlayer::answersQuestion(size_t move) const {
    return move < mMoves.size() && mMoves[move].answersQuestion;
}

void CScriptedPlayer::advance() {
    mMade.push_back(mMoves[mNext].name);
    ++mNext;
    mFramesWaited = 0;
    mFramesReady = 0;
    mActedFrames = 0;
    mPauseFrames = kGlanceFrames;
}

bool CScriptedPlayer::readTalkWindow() {
    CTalkWindow* talk = player_eyes::openTalkWindow();
    // A question a move means to answer is left to it, from the moment the move before asks it.
    if (talk && player_eyes::questionAsked() && (answersQuestion(mNext) || answersQuestion(mNext + 1))) talk = nullptr;
    if (!talk) {
        mTalkFramesShown = 0;
        mTalkTapsMissed = 0;
        return false;
    }
    // Read for a moment, as the page's text comes in, before the button is pressed.
    if (++mTalkFramesShown < kGlanceFrames * 2) return true;
    engine::ControlButton* button = talk->getNextButton();
    if (!CScreenReader::isShownOnScreen(button)) button = talk->getCancelButton();
    CLookout::forget();
    if (mFinger.tapIfShown(CLookout::expect(button, "CTalkWindow's next or close button"))) {
        mMade.push_back("read the butler's words");
        mTalkTapsMissed = 0;
    } else if (++mTalkTapsMissed * kGlanceFrames * 2 > CPlayMove::kDefaultPatienceSeconds / engine::kFrameSeconds) {
        // A talk window that cannot be closed would hold the player for ever.
        fail("could not: read the butler's words");
    }
    mTalkFramesShown = 0;
    return true;
}

void CScriptedPlayer::fail(const std::string& what) {
    mFailure = what + " (" + CLookout::missing().value_or("on " + CLookout::screenName()) + ")";
}
