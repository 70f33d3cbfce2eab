// A coin or note dropped by a sale: it jumps out onto the floor, lies there until a finger comes
// within reach (or, left alone, collects itself after a while) and flies up as it is picked up.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "frame/CTimer.h"

class CShopFloorDelegate;

class CShopMoney : public engine::Sprite {
public:
    enum nKind {
        kKindBronze = 0,
        kKindSilver,
        kKindGold,
        kKindBill,
    };
    enum nState {
        kStateCreated = 0,
        kStatePopping,
        kStateLying,
        kStateLeaving,
    };

    static constexpr float kTouchRadius = 30.0f;
    static constexpr float kLyingSeconds = 10.0f;
    static constexpr float kPopSeconds = 1.0f;
    static constexpr float kDismissSeconds = 0.3f;
    // A coin never lands this close to the screen's side edges.
    static constexpr float kSideMargin = 10.0f;

    static CShopMoney* createWithKind(nKind kind);
    bool initWithKind(nKind kind);
    // The coins for an amount, largest first; a remainder below the smallest coin gets none.
    static std::vector<engine::RefPtr<CShopMoney>> createMoneysWithValue(unsigned value);
    static unsigned valueOfKind(nKind kind);

    void setDelegate(CShopFloorDelegate* delegate) { mpDelegate = delegate; }
    // Jumps out from the point onto the floor below it.
    void pop(const engine::Vec2& from);
    // Flies up, fades and leaves the floor.
    void dismiss();
    // Picked up when the point is within reach; a coin can be caught while still in the air.
    void onTouchEvent(const engine::Vec2& point);
    void update(float dt) override;

    nKind getKind() const { return mKind; }
    nState getState() const { return mState; }
    unsigned getValue() const { return valueOfKind(mKind); }
    engine::Sprite* getInnerSprite() const { return mpInnerSprite; }

    CShopMoney() = default;

private:
    void onLanded() { mState = kStateLying; }

    // Not retained: the scene owns the floor this coin lies on.
    CShopFloorDelegate* mpDelegate = nullptr;
    // Owned by the coin's tree.
    engine::Sprite* mpInnerSprite = nullptr;
    CTimer mLyingTimer;
    nKind mKind = kKindBronze;
    nState mState = kStateCreated;
};
