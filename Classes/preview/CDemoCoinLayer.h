// The coins on the floor: sales drop them, a tap picks up every coin near the finger, and a coin
// nobody picks up collects itself after a while, as in the shop. Each pick-up shows its value,
// rings the coin sound and tells the handler.
#pragma once

#include <functional>

#include "engine/core/Layer.h"

class CDemoCoin;

class CDemoCoinLayer final : public engine::Layer {
public:
    static constexpr float kReach = 30.0f;
    static constexpr float kLyingSeconds = 10.0f;

    using CollectedHandler = std::function<void(unsigned value)>;

    static CDemoCoinLayer* create();
    bool init() override;

    // A coin worth `value` out of the counter at `from`, landing a little below it: the landing
    // spots follow a fixed pattern, so runs repeat exactly.
    void popCoin(unsigned value, const engine::Vec2& from);
    void setCollectedHandler(CollectedHandler handler) { mOnCollected = std::move(handler); }

    // Claims the touch only when it picked up a coin, so the list and buttons keep theirs.
    bool onTouchBegan(engine::Touch* touch) override;

    CDemoCoinLayer() = default;

private:
    void collect(CDemoCoin* coin);
    void showValue(unsigned value, const engine::Vec2& at);

    CollectedHandler mOnCollected;
    unsigned mPopped = 0;
};
