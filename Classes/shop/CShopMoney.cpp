/*
 * Turns an amount into coins and carries each one from its jump to its pick-up. The states run
 * from created to popping, lying and leaving; the end of the jump sets lying, and dismiss() sets
 * leaving. The outer sprite holds the position that jumps and touches use, while the inner one
 * shows the picture and takes the tilt, scaling and fade. A tap and the timer both end in
 * onTouchEvent(), which tells the delegate first and then starts the flight.
 */
#include "shop/CShopMoney.h"

#include <array>

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "frame/CRandom.h"
#include "frame/CUtility.h"
#include "shop/CShopFloorDelegate.h"

namespace {

struct KindLook {
    const char* frame;
    float scale;
    unsigned value;
};

// Indexed by nKind, so the rows must keep that enum's order; createMoneysWithValue() also relies
// on the values rising from row to row and on none being zero, which would never end its inner
// loop.
constexpr std::array<KindLook, 4> kKinds{{
    {"money_icon_bronze.png", 2.0f / 3, 10},
    {"money_icon_silver.png", 2.0f / 3, 100},
    {"money_icon_gold.png", 5.0f / 6, 500},
    {"money_icon_bill.png", 1.0f, 1000},
}};

constexpr float kJumpHeight = 20.0f;
constexpr unsigned kJumps = 2;
constexpr float kSpreadX = 200.0f;
constexpr float kDropMin = 50.0f;
constexpr float kDropSpread = 20.0f;
constexpr float kNoteTilt = 60.0f;
constexpr float kCoinTilt = -45.0f;
constexpr float kFlyUp = 80.0f;

} // namespace

CShopMoney* CShopMoney::createWithKind(nKind kind) {
    return engine::createAutoreleasedWith<CShopMoney>(&CShopMoney::initWithKind, kind);
}

bool CShopMoney::initWithKind(nKind kind) {
    if (static_cast<size_t>(kind) >= kKinds.size()) return false;
    if (!initWithSpriteFrameName("shop_dummy.png")) return false;
    const KindLook& look = kKinds[kind];
    mpInnerSprite = engine::Sprite::createWithSpriteFrameName(look.frame);
    if (!mpInnerSprite) return false;
    mpInnerSprite->setScale(look.scale);
    const engine::Size size = getContentSize();
    mpInnerSprite->setPosition({size.width / 2, size.height / 2});
    addChild(mpInnerSprite);
    mLyingTimer = CTimer(kLyingSeconds, false);
    mKind = kind;
    return true;
}

unsigned CShopMoney::valueOfKind(nKind kind) {
    return static_cast<size_t>(kind) < kKinds.size() ? kKinds[kind].value : 0;
}

std::vector<engine::RefPtr<CShopMoney>> CShopMoney::createMoneysWithValue(unsigned value) {
    std::vector<engine::RefPtr<CShopMoney>> moneys;
    for (int kind = kKindBill; kind >= kKindBronze; --kind) {
        const unsigned unit = kKinds[kind].value;
        // 1730 gives one bill, one gold, two silver and three bronze; with 1735 the last 5 matches
        // no unit and is left over.
        for (; value >= unit; value -= unit) {
            if (CShopMoney* money = createWithKind(static_cast<nKind>(kind))) moneys.emplace_back(money);
        }
    }
    return moneys;
}

void CShopMoney::pop(const engine::Vec2& from) {
    setPosition(from);
    float x = from.x + kSpreadX * CRandom::makeRandom() - kSpreadX / 2;
    // A spot outside the margins is replaced by the start's x: from 40 with a draw of 0.1 the sum
    // is 40 + 20 - 100 = -40, so the coin drops straight down.
    if (x < kSideMargin || x > ScreenWidth() - kSideMargin) x = from.x;
    const float y = from.y - (kDropSpread * CRandom::makeRandom() + kDropMin);
    mState = kStatePopping;
    runAction(engine::Sequence::create({
        engine::JumpTo::create(kPopSeconds, {x, y}, kJumpHeight, kJumps),
        engine::CallFunc::create([this] { onLanded(); }),
    }));
}

void CShopMoney::dismiss() {
    // Ends a jump still under way, whose last action would otherwise set the state back to lying
    // on a coin already leaving.
    stopAllActions();
    mState = kStateLeaving;
    mpInnerSprite->setRotation(mKind == kKindBill ? kNoteTilt : kCoinTilt);
    engine::RefPtr<CShopMoney> keep(this);
    mpInnerSprite->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::EaseOut::create(engine::MoveBy::create(kDismissSeconds, {0, kFlyUp}), 2),
            engine::FadeTo::create(kDismissSeconds, 0),
            engine::ScaleTo::create(kDismissSeconds, 0.25f),
        }),
        engine::CallFunc::create([keep] { keep->removeFromParent(true); }),
    }));
}

void CShopMoney::onTouchEvent(const engine::Vec2& point) {
    if (mState != kStatePopping && mState != kStateLying) return;
    if (getPosition().distance(point) > kTouchRadius) return;
    // The scene drops its reference; this one keeps the coin alive for its flight.
    engine::RefPtr<CShopMoney> keep(this);
    if (mpDelegate) mpDelegate->onMoneyTapped(this, getValue());
    dismiss();
}

void CShopMoney::update(float dt) {
    if (mState != kStateLying) return;
    // The coin's own position is at distance 0, so the expired timer takes the same path as a tap.
    if (mLyingTimer.update(dt)) onTouchEvent(getPosition());
}
