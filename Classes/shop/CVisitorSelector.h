// Sends the visitors: one per interval (shorter as the kingdom grows, one a second in a rush); who
// comes, and for which shelf, the floor's rules choose.
#pragma once

#include "engine/base/Ref.h"
#include "frame/CTimer.h"

class CShopFloorDelegate;

class CVisitorSelector : public engine::Ref {
public:
    static constexpr float kBaseInterval = 4.0f;
    static constexpr float kIntervalPerGrowLevel = 0.05f;
    static constexpr float kShortestInterval = 2.0f;
    static constexpr float kFeverInterval = 1.0f;

    static CVisitorSelector* create();

    virtual void update(float dt);
        void setDelegate(CShopFloorDelegate* delegate) { mpDelegate = delegate; }
    // Starts the timer over for the current rush state; the first visitor comes after half an
    // interval.
    void setup();

    const CTimer& getTimer() const { return mTimer; }

    CVisitorSelector() = default;

private:
    // Not retained: the scene owns the selector.
    CShopFloorDelegate* mpDelegate = nullptr;
    CTimer mTimer;
};
