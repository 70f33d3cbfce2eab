/*
 * Drops coins for sales and turns them into collected values. popCoin starts the jump and puts a
 * timed collection on the coin itself; a touch may come sooner. Both ways meet in collect(), which
 * shows the value, sends the coin off, plays the sound and calls the handler.
 */
#include "preview/CDemoCoinLayer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base/Format.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "preview/CDemoCoin.h"
#include "widgets/CDappleFontLabel.h"
#include "sound/CShopSound.h"

namespace {

// Where the n-th coin lands relative to its counter, in turn.
constexpr engine::Vec2 kLandings[] = {{-58, -48}, {34, -56}, {-18, -44}, {72, -52}, {-86, -58},
                                      {52, -42},  {8, -60},  {-40, -54}, {90, -46}, {-70, -50}};
constexpr float kScreenMargin = 10.0f;

} // namespace

CDemoCoinLayer* CDemoCoinLayer::create() { return engine::createAutoreleased<CDemoCoinLayer>(); }

bool CDemoCoinLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CDemoCoinLayer::popCoin(unsigned value, const engine::Vec2& from) {
    CDemoCoin* coin = CDemoCoin::createWithValue(value);
    if (!coin) return;
    // The count runs on across all counters, and the eleventh coin takes the first offset again.
    const engine::Vec2& landing = kLandings[mPopped++ % std::size(kLandings)];
    engine::Vec2 to = from + landing;
    // A coin never lands off the edge of the floor; it drops straight down instead.
    const float floorWidth = engine::Director::getInstance()->getWinSize().width;
    // On a floor 320 wide the allowed range is 10 to 310: from x 40 the offset -58 would give -18,
    // so x goes back to 40 while y keeps its offset.
    if (to.x < kScreenMargin || to.x > floorWidth - kScreenMargin) to.x = from.x;
    addChild(coin);
    coin->pop(from, to);
    // This runs beside the jump, not after it, so the delay includes the jump: 1 + 10 = 11 seconds
    // from the pop, 10 of them on the floor.
    coin->runAction(engine::Sequence::create({
        engine::DelayTime::create(CDemoCoin::kPopSeconds + kLyingSeconds),
        engine::CallFunc::create([this, coin] { collect(coin); }),
    }));
}

bool CDemoCoinLayer::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = touch->getLocation();
    // The coins are gathered first because collect() adds a value label to this layer, which would
    // change the list of children during the walk.
    std::vector<CDemoCoin*> reached;
    for (const auto& child : getChildren()) {
        auto* coin = dynamic_cast<CDemoCoin*>(child.get());
        // A coin flying off is still a child here, but no longer catchable, so it is passed over.
        if (coin && coin->isCatchable() && coin->getPosition().distance(point) <= kReach) reached.push_back(coin);
    }
    for (CDemoCoin* coin : reached) collect(coin);
    return !reached.empty();
}

void CDemoCoinLayer::collect(CDemoCoin* coin) {
    const unsigned value = coin->getValue();
    showValue(value, coin->getPosition());
    coin->leave();
    PlaySe(CShopSound::kSeCoin);
    if (mOnCollected) mOnCollected(value);
}

// The label is a child of the layer, not of the coin, because it lasts 1.2 seconds and the coin is
// gone after 0.3.
void CDemoCoinLayer::showValue(unsigned value, const engine::Vec2& at) {
    CSpriteFontLabel* label =
        CDappleFontLabel::create(engine::format("%u", value), CSpriteFontDapple::kDappleNormal);
    if (!label) return;
    label->setPosition(at);
    addChild(label);
    label->runAction(engine::Sequence::create({
        engine::MoveBy::create(0.1f, engine::Vec2(0, 20)),
        engine::DelayTime::create(1.0f),
        engine::FadeTo::create(0.1f, 0),
        engine::RemoveSelf::create(),
    }));
}
