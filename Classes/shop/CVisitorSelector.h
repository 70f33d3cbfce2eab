// Sends the visitors: one per interval (shorter as the kingdom grows, one a second in a rush), each
// for a randomly chosen shelf and of a kind that wants the item on it; every so often a royal one.
#pragma once

#include "engine/base/Ref.h"
#include "frame/CTimer.h"

class CCharaData;
class CShopScene;

class CVisitorSelector : public engine::Ref {
public:
    static constexpr float kBaseInterval = 4.0f;
    static constexpr float kIntervalPerGrowLevel = 0.05f;
    static constexpr float kShortestInterval = 2.0f;
    static constexpr float kFeverInterval = 1.0f;
    static constexpr unsigned kRoyalTargetShelf = 1;

    static CVisitorSelector* create();

    virtual void update(float dt);
    virtual CShopScene* getScene() const { return mpScene; }
    virtual void setScene(CShopScene* scene) { mpScene = scene; }
    // Starts the timer over for the current rush state; the first visitor comes after half an
    // interval.
    void setup();

    const CTimer& getTimer() const { return mTimer; }

    CVisitorSelector() = default;

private:
    // The visitor for a stocked shelf (and the shelf it will buy from); null when no kind of
    // customer wants its item.
    CCharaData* selectBuyer(unsigned itemID, unsigned& shelf) const;
    static CCharaData* selectPasserBy();

    // Not retained: the scene owns the selector.
    CShopScene* mpScene = nullptr;
    CTimer mTimer;
};
