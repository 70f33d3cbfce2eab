// One customer: walks along the street, decides whether to come in, walks to its shelf, stands
// there a second, takes a unit (or not), and leaves through the door and down the street. Whether
// a visit sells is the rules' decision; the visitor only asks.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "frame/CTimer.h"

class CCharacter;
class CCharaData;
class CShopFloorDelegate;

class CVisitor : public engine::Ref {
public:
    enum nState {
        kStateIdle = 0,
        kStateWalkToEntrance,
        kStateWalkIn,
        kStateWalkToShelf,
        kStateBuy,
        kStateWalkToExitLine,
        kStateWalkToExit,
        kStateGoHome,
    };

    static constexpr float kStreetY = 360.0f;
    static constexpr float kAisleY = 242.0f;
    static constexpr float kLeftEnd = -32.0f;
    static constexpr float kRightEnd = 352.0f;
    static constexpr float kEntranceX = 140.0f;
    static constexpr float kExitX = 180.0f;
    static constexpr float kBuySeconds = 1.0f;
    static constexpr float kFeverSpeed = 2.0f;
    static constexpr float kTouchRadius = 30.0f;
    static constexpr float kEmotionSeconds = 1.0f;

    static CVisitor* createWithData(CCharaData* chara, unsigned shelf, CShopFloorDelegate* floor, bool fever);
    bool initWithData(CCharaData* chara, unsigned shelf, CShopFloorDelegate* floor, bool fever);

    void visit() { changeState(kStateWalkToEntrance); }
    virtual void update(float dt);
    void onMoveFinished();
    void onDismissed();
    void onTouchEvent(const engine::Vec2& point);

    CCharacter* getCharacter() const { return mpCharacter.get(); }
    nState getState() const { return mState; }
    nState getPreviousState() const { return mPreviousState; }
    unsigned getTargetShelf() const { return mTargetShelf; }
    bool isRoyal() const { return mRoyal; }
    bool isFever() const { return mFever; }
    bool isCallable() const { return mCallable; }

    CVisitor() = default;
    ~CVisitor() override;

private:
    void changeState(nState state);
    void updateWalkToEntrance();
    void updateWalkIn();
    void updateWalkToShelf();
    void updateBuy(float dt);
    void updateWalkToExitLine();
    void updateWalkToExit();
    void updateGoHome();
    void walkTo(const engine::Vec2& point);
    void walkOffScreen();

    // Not retained: the scene owns every visitor through its registry.
    CShopFloorDelegate* mpDelegate = nullptr;
    engine::RefPtr<CCharacter> mpCharacter;
    unsigned mTargetShelf = 0;
    CTimer mBuyTimer;
    nState mState = kStateIdle;
    nState mPreviousState = kStateIdle;
    bool mRoyal = false;
    bool mFever = false;
    bool mFromLeft = false;
    bool mCallable = true;
};
