// The butler standing by the wall: a tap on him opens his window, and during a rush he dances,
// hopping left and right of his place with a spin and two sparkles at each end.
#pragma once

#include "engine/render/Sprite.h"

class CCharacter;
class CShopFloorDelegate;

class CShopAdviser : public engine::Sprite {
public:
    static constexpr unsigned kButlerNo = 45;
    static constexpr float kTouchRadius = 40.0f;
    static constexpr float kStepWidth = 30.0f;
    static constexpr float kHopHeight = 5.0f;
    static constexpr float kHopSeconds = 0.25f;
    static constexpr float kSpinStepSeconds = 0.05f;
    static constexpr float kSparkleSeconds = 0.5f;

    enum nStepPosition { kStepLeft = 0, kStepCentre, kStepRight };

    static CShopAdviser* create();
    bool init() override;

    void setDelegate(CShopFloorDelegate* delegate) { mpDelegate = delegate; }
    void startDance();
    // He stops at his place once he is back there.
    void endDance();
    void onTouchEvent(const engine::Vec2& point);
    void update(float) override {}

    CCharacter* getFigure() const { return mpFigure; }
    bool isDancing() const { return mDancing; }
    nStepPosition getStepPosition() const { return mStepPosition; }

    CShopAdviser() = default;

private:
    void step();
    void onDidStep();
    void turn();
    void onDidTurn();

    // Not retained: the scene owns the floor he stands on.
    CShopFloorDelegate* mpDelegate = nullptr;
    // Owned by the adviser's tree.
    CCharacter* mpFigure = nullptr;
    bool mDancing = false;
    nStepPosition mStepPosition = kStepCentre;
    bool mHeadingRight = false;
    bool mStopRequested = false;
};
