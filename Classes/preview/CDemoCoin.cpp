/*
 * Picks the sprite's frame from the value and runs its two movements. pop() makes the coin
 * catchable and starts the jump; leave() ends that, and its last action takes the coin off its
 * parent.
 */
#include "preview/CDemoCoin.h"

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace {

// Tested from the largest down, so 1000 gives the bill, 999 gold, 100 silver, and 99 or less
// bronze.
const char* frameForValue(unsigned value) {
    if (value >= 1000) return "money_icon_bill.png";
    if (value >= 500) return "money_icon_gold.png";
    if (value >= 100) return "money_icon_silver.png";
    return "money_icon_bronze.png";
}

} // namespace

CDemoCoin* CDemoCoin::createWithValue(unsigned value) {
    return engine::createAutoreleasedWith<CDemoCoin>(&CDemoCoin::initWithValue, value);
}

bool CDemoCoin::initWithValue(unsigned value) {
    if (!initWithSpriteFrameName(frameForValue(value))) return false;
    mValue = value;
    return true;
}

void CDemoCoin::pop(const engine::Vec2& from, const engine::Vec2& to) {
    setPosition(from);
    mCatchable = true;
    runAction(engine::JumpTo::create(kPopSeconds, to, 20, 2));
}

void CDemoCoin::leave() {
    mCatchable = false;
    // This ends a jump still under way and also the timed collection that CDemoCoinLayer::popCoin
    // put on the coin, which would otherwise collect it twice.
    stopAllActions();
    setRotation(mValue >= 1000 ? 60.0f : -45.0f);
    runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::EaseOut::create(engine::MoveBy::create(kLeaveSeconds, engine::Vec2(0, 80)), 2),
            engine::FadeTo::create(kLeaveSeconds, 0),
            engine::ScaleTo::create(kLeaveSeconds, 0.25f),
        }),
        engine::RemoveSelf::create(),
    }));
}
