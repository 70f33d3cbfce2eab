/*
 * Walks one visitor along the street, into the shop, to a shelf and out again as a state machine.
 * Each walking state starts a single move in its update and at once falls back to idle, so the
 * move is not started again in the next frame. When the figure arrives, onMoveFinished() picks the
 * next state from the one that started the walk. The last walk ends in onDismissed(), which hands
 * the visitor back to the floor.
 */
#include "shop/CVisitor.h"

#include <algorithm>
#include <iterator>

#include "data/CCharaData.h"
#include "frame/CRandom.h"
#include "rules/CFloorRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShelf.h"
#include "shop/CShopFloorDelegate.h"
#include "sound/CShopSound.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"

namespace {

constexpr float kEvenChance = 0.5f;

} // namespace

CVisitor* CVisitor::createWithData(CCharaData* chara, unsigned shelf, CShopFloorDelegate* floor, bool fever) {
    auto* visitor = new CVisitor();
    if (!visitor->initWithData(chara, shelf, floor, fever)) {
        delete visitor;
        return nullptr;
    }
    visitor->autorelease();
    return visitor;
}

// A visitor without a figure is refused here, which is why the later steps use mpCharacter
// unchecked. The figure stays hidden until updateWalkToEntrance() has placed it at an end of the
// street.
bool CVisitor::initWithData(CCharaData* chara, unsigned shelf, CShopFloorDelegate* floor, bool fever) {
    if (!chara) return false;
    mpCharacter = engine::RefPtr<CCharacter>(CCharacterFactory::sharedInstance()->characterWithNo(chara->charaNo));
    if (!mpCharacter) return false;
    mpCharacter->setVisible(false);
    mRoyal = chara->isRoyal();
    if (fever) {
        mpCharacter->setSpeedFactor(kFeverSpeed);
        mFever = true;
    }
    mTargetShelf = shelf;
    mpDelegate = floor;
    mCallable = true;
    return true;
}

CVisitor::~CVisitor() {
    mpDelegate = nullptr;
    if (mpCharacter) mpCharacter->removeFromParent(true);
}

// The timer is cleared with each change, so a duration has to be set after this call, as
// onMoveFinished() does for the purchase.
void CVisitor::changeState(nState state) {
    mPreviousState = mState;
    mState = state;
    mBuyTimer = CTimer();
}

void CVisitor::update(float dt) {
    switch (mState) {
    case kStateIdle: break;
    case kStateWalkToEntrance: updateWalkToEntrance(); break;
    case kStateWalkIn: updateWalkIn(); break;
    case kStateWalkToShelf: updateWalkToShelf(); break;
    case kStateBuy: updateBuy(dt); break;
    case kStateWalkToExitLine: updateWalkToExitLine(); break;
    case kStateWalkToExit: updateWalkToExit(); break;
    case kStateGoHome: updateGoHome(); break;
    }
}

void CVisitor::walkTo(const engine::Vec2& point) {
    mpCharacter->moveTo(point, this, &CVisitor::onMoveFinished);
}

// Leaves by the end opposite to the one the visitor came from, at the height where the figure
// stands.
void CVisitor::walkOffScreen() {
    const engine::Vec2 end(mFromLeft ? kRightEnd : kLeftEnd, mpCharacter->getPosition().y);
    mpCharacter->moveTo(end, this, &CVisitor::onDismissed);
}

void CVisitor::updateWalkToEntrance() {
    changeState(kStateIdle);
    mFromLeft = CRandom::makeRandom() >= kEvenChance;
    mpCharacter->setPosition({mFromLeft ? kLeftEnd : kRightEnd, kStreetY});
    walkTo({kEntranceX, kStreetY});
    mpCharacter->setVisible(true);
}

void CVisitor::updateWalkIn() {
    changeState(kStateIdle);
    // The draw is made only when neither the rush nor a call has already decided.
    const bool comesIn = mTargetShelf != 0 && (mFever || !mCallable || CRandom::makeRandom() < kEvenChance);
    if (comesIn) {
        walkTo({mpCharacter->getPosition().x, kAisleY});
        mCallable = false;
        return;
    }
    // A tap on a passer-by is then answered as for one who is leaving.
    mPreviousState = kStateGoHome;
    walkOffScreen();
}

void CVisitor::updateWalkToShelf() {
    changeState(kStateIdle);
    const float x = mpDelegate && mpDelegate->getShelf() ? mpDelegate->getShelf()->getShelfCenterX(mTargetShelf) : kEntranceX;
    walkTo({x, mpCharacter->getPosition().y});
}

void CVisitor::updateBuy(float dt) {
    mBuyTimer.update(dt);
    if (mBuyTimer.duration <= 0 || mBuyTimer.elapsed / mBuyTimer.duration < 1) return;
    const bool sellNow = mRoyal || mFever;
    if (mpDelegate && mpDelegate->onVisitorPurchased(mTargetShelf, sellNow)) {
        mpCharacter->showEmotion(CCharacter::kEmotionMusicNote, kEmotionSeconds);
    }
    const unsigned shelves = mpDelegate && mpDelegate->getShelf() ? mpDelegate->getShelf()->getShelfCount() : 0;
    // A royal visitor goes on from shelf to shelf: with 3 shelves and a target of 1 it stops at 1,
    // 2 and 3, then leaves because 3 is not below 3.
    if (mRoyal && mTargetShelf < shelves) {
        ++mTargetShelf;
        changeState(kStateWalkToShelf);
    } else {
        changeState(kStateWalkToExitLine);
    }
}

void CVisitor::updateWalkToExitLine() {
    changeState(kStateIdle);
    walkTo({kExitX, mpCharacter->getPosition().y});
}

void CVisitor::updateWalkToExit() {
    changeState(kStateIdle);
    walkTo({mpCharacter->getPosition().x, kStreetY});
}

void CVisitor::updateGoHome() {
    changeState(kStateIdle);
    walkOffScreen();
}

// The state is already idle during a walk, so only mPreviousState tells which walk has ended.
void CVisitor::onMoveFinished() {
    switch (mPreviousState) {
    case kStateWalkToEntrance: changeState(kStateWalkIn); break;
    case kStateWalkIn: changeState(kStateWalkToShelf); break;
    case kStateWalkToShelf:
        mpCharacter->turnDown();
        changeState(kStateBuy);
        mBuyTimer.duration = kBuySeconds;
        break;
    case kStateWalkToExitLine: changeState(kStateWalkToExit); break;
    case kStateWalkToExit: changeState(kStateGoHome); break;
    default: break;
    }
}

// The local reference keeps this object alive to the end of the method, even if the floor drops
// its own in onVisitorReturned().
void CVisitor::onDismissed() {
    // The walk that called this is the last; nothing the figure runs may call back any more.
    engine::RefPtr<CVisitor> keep(this);
    mpCharacter->cleanup();
    if (mpDelegate) mpDelegate->onVisitorReturned(this);
}

void CVisitor::onTouchEvent(const engine::Vec2& point) {
    if (!mCallable) return;
    if (mpCharacter->getPosition().distance(point) > kTouchRadius) return;
    // This pair holds only while a visitor with a shelf is still on the way to the entrance, so
    // just those taps count as calls; others get the question mark.
    if (mTargetShelf != 0 && mPreviousState == kStateWalkToEntrance) {
        mpCharacter->showEmotion(CCharacter::kEmotionFlash, kEmotionSeconds);
        Savedata()->floor().countVisitorCall();
    } else {
        mpCharacter->showEmotion(CCharacter::kEmotionQuestion, kEmotionSeconds);
    }
    // One answered tap uses up the visitor. For one who was called, the cleared flag also makes
    // updateWalkIn() skip the draw and come in.
    mCallable = false;
    PlaySe(CShopSound::kSeClick);
}
