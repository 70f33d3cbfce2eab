// One coin of a sale: it jumps out of a counter onto the floor, waits there to be picked up, and
// flies off when it is.
#pragma once

#include "engine/render/Sprite.h"

class CDemoCoin final : public engine::Sprite {
public:
    static constexpr float kPopSeconds = 1.0f;
    static constexpr float kLeaveSeconds = 0.3f;

    // A coin worth `value`, dressed as bronze, silver, gold or a note by its size; null when the
    // shop atlas is missing.
    static CDemoCoin* createWithValue(unsigned value);
    bool initWithValue(unsigned value);

    // Jumps from `from` to `to`; it can be caught from the moment it leaves the counter.
    void pop(const engine::Vec2& from, const engine::Vec2& to);
    // Flies up, fades and leaves the stage; it can no longer be caught.
    void leave();

    unsigned getValue() const { return mValue; }
    bool isCatchable() const { return mCatchable; }

    CDemoCoin() = default;

private:
    unsigned mValue = 0;
    bool mCatchable = false;
};
