#include "autoplay/CScriptedPlayer.h"

#include "autoplay/CBrowsingMoves.h"
#include "autoplay/CNewGameMoves.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
#include "autoplay/CQuestMoves.h"
#include "autoplay/CShopMoves.h"
#include "autoplay/CScreenReader.h"
#include "engine/app/Application.h"
#include "engine/base/Format.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/ControlButton.h"
#include "widgets/CTalkWindow.h"
#include "flow/CGameApplication.h"

namespace {
// A long lunch break.
constexpr int64_t kAwaySeconds = 2 * 3600;
// Rounds of expedition, stocking and time away that fill the purse for the first repayment.
constexpr unsigned kRoundsToFirstRepayment = 11;
// And then for both upgrades.
constexpr unsigned kRoundsToUpgrades = 10;
constexpr unsigned kRoundsWithTwoShelves = 2;
} // namespace

CScriptedPlayer::CScriptedPlayer(CGameApplication& application)
    : CScriptedPlayer(application, [](std::vector<CPlayMove>& moves, CFinger& finger, CGameApplication& game) {
          CNewGameMoves::append(moves, finger);
          // Shelves are numbered from 1, as the floor counts them.
          const auto playRounds = [&](unsigned rounds, unsigned shelves) {
              for (unsigned round = 0; round < rounds; ++round) {
                  CQuestMoves::appendExpedition(moves, finger, 0, 1);
                  for (unsigned shelf = 1; shelf <= shelves; ++shelf) CShopMoves::appendStocking(moves, finger, shelf);
                  // Away while the butler sells; the stamina comes back meanwhile.
                  moves.push_back(CPlayerHands::leaveFor(game, kAwaySeconds));
                  for (unsigned shelf = 1; shelf <= shelves; ++shelf) CShopMoves::appendSelling(moves, finger, shelf);
              }
          };
          playRounds(kRoundsToFirstRepayment, 1);
          CShopMoves::appendRepayment(moves, finger);
          playRounds(kRoundsToUpgrades, 1);
          CShopMoves::appendUpgrades(moves, finger);
          // The new shelf earns its price.
          playRounds(kRoundsWithTwoShelves, 2);
          CBrowsingMoves::appendBook(moves, finger);
          CBrowsingMoves::appendInfo(moves, finger);
      }) {}

CScriptedPlayer::CScriptedPlayer(CGameApplication& application, const Script& script) : mApplication(application) {
    script(mMoves, mFinger, mApplication);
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
    if (readTalkWindow()) return;
    const CPlayMove& move = mMoves[mNext];
    if (++mFramesWaited > static_cast<int>(move.patienceSeconds / engine::kFrameSeconds)) {
        mFailure = engine::format("waited %u frames in vain for: %s", static_cast<unsigned>(mFramesWaited),
                                  move.name.c_str());
        return;
    }
    if (mActedFrames > 0) {
        if (move.isDone()) {
            advance();
            return;
        }
        if (++mActedFrames < kRetryFrames) return;
        mActedFrames = 0;
    }
    // What the player waits for must have held for a glance: a person reacts to a screen that has
    // settled, not to the frame a change began.
    mFramesReady = move.isReady() ? mFramesReady + 1 : 0;
    if (mFramesReady < kGlanceFrames) return;
    if (!move.act()) {
        mFailure = engine::format("could not: %s", move.name.c_str());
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
        return false;
    }
    // Read for a moment, as the page's text comes in, before the button is pressed.
    if (++mTalkFramesShown < kGlanceFrames * 2) return true;
    engine::ControlButton* button = talk->getNextButton();
    if (!button || !CScreenReader::isShownOnScreen(button)) button = talk->getCancelButton();
    if (mFinger.tapIfShown(button)) mMade.push_back("read the butler's words");
    mTalkFramesShown = 0;
    return true;
}
