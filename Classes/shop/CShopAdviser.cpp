/*
 * Moves the butler by a chain of actions in which each finished step starts the next. step() picks
 * the next of three places and hops there; onDidStep() hops on from the centre at once, but at
 * either end goes through turn() and onDidTurn() before the next step(). The adviser itself stays
 * put and the figure, its child, does the moving. A stop request is honoured at the centre, so the
 * dance ends where it began.
 */
#include "shop/CShopAdviser.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "shop/CShopFloorDelegate.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"

namespace {

const engine::Vec2 kPlace(260, 270);
const engine::Vec2 kSparklePlaces[] = {{-14, 20}, {16, -10}};
constexpr float kSparkleDelay = 0.1f;
// Glow and fade add up to 0.35 + 0.15 = 0.5, the length of kSparkleSeconds, so a star has faded
// out just as its growth and spin end; change them together.
constexpr float kSparkleGlowSeconds = 0.35f;
constexpr float kSparkleFadeSeconds = 0.15f;
constexpr uint8_t kSparkleGlow = 170;

} // namespace

CShopAdviser* CShopAdviser::create() { return engine::createAutoreleased<CShopAdviser>(); }

bool CShopAdviser::init() {
    if (!initWithSpriteFrameName("shop_dummy.png")) return false;
    setPosition(kPlace);
    mpFigure = CCharacterFactory::sharedInstance()->characterWithNo(kButlerNo);
    if (!mpFigure) return false;
    mpFigure->turnDown();
    mpFigure->setPosition({0, 0});
    addChild(mpFigure);
    return true;
}

void CShopAdviser::startDance() {
    if (mDancing) return;
    mDancing = true;
    step();
}

void CShopAdviser::endDance() {
    if (mDancing) mStopRequested = true;
}

void CShopAdviser::onTouchEvent(const engine::Vec2& point) {
    // Measured from the adviser's own position, which the hops leave unchanged, so the reach stays
    // centred on his place while the figure is up to 30 to either side.
    if (getPosition().distance(point) <= kTouchRadius && mpDelegate) mpDelegate->onAdviserPushed();
}

void CShopAdviser::step() {
    float targetX = 0;
    switch (mStepPosition) {
    case kStepLeft:
        mStepPosition = kStepCentre;
        mHeadingRight = true;
        break;
    case kStepCentre:
        // With mHeadingRight false at first, the places run centre, -30, 0, 30, 0, -30; the flag
        // remembers at the centre which end comes next.
        mStepPosition = mHeadingRight ? kStepRight : kStepLeft;
        targetX = mHeadingRight ? kStepWidth : -kStepWidth;
        break;
    case kStepRight:
        mStepPosition = kStepCentre;
        mHeadingRight = false;
        break;
    }
    mpFigure->runAction(engine::Sequence::create({
        engine::JumpTo::create(kHopSeconds, {targetX, 0}, kHopHeight, 1),
        engine::CallFunc::create([this] { onDidStep(); }),
    }));
}

void CShopAdviser::onDidStep() {
    if (mStopRequested && mStepPosition == kStepCentre) {
        mStopRequested = false;
        mDancing = false;
        return;
    }
    if (mStepPosition == kStepCentre) {
        step();
    } else {
        turn();
    }
}

void CShopAdviser::turn() {
    CCharacter* figure = mpFigure;
    mpFigure->runAction(engine::Sequence::create({
        engine::CallFunc::create([figure] { figure->turnLeft(); }),
        engine::DelayTime::create(kSpinStepSeconds),
        engine::CallFunc::create([figure] { figure->turnUp(); }),
        engine::DelayTime::create(kSpinStepSeconds),
        engine::CallFunc::create([figure] { figure->turnRight(); }),
        engine::DelayTime::create(kSpinStepSeconds),
        engine::CallFunc::create([figure] { figure->turnDown(); }),
        engine::CallFunc::create([this] { onDidTurn(); }),
    }));
}

void CShopAdviser::onDidTurn() {
    float delay = 0;
    for (const engine::Vec2& place : kSparklePlaces) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("effect_star.png");
        if (!star) break;
        star->setOpacity(0);
        star->setScale(0);
        star->setPosition(place);
        mpFigure->addChild(star);
        star->runAction(engine::Sequence::create({
            engine::DelayTime::create(delay),
            engine::Spawn::create({
                engine::ScaleTo::create(kSparkleSeconds, 1.0f),
                engine::RotateBy::create(kSparkleSeconds, 360),
                engine::Sequence::create({
                    engine::FadeTo::create(kSparkleGlowSeconds, kSparkleGlow),
                    engine::FadeTo::create(kSparkleFadeSeconds, 0),
                }),
            }),
            engine::RemoveSelf::create(),
        }));
        // The second star starts 0.1 later and ends at 0.6, while the next hop starts at 0.5; as
        // children of the figure, the stars travel with him.
        delay += kSparkleDelay;
    }
    mpFigure->runAction(engine::Sequence::create({
        engine::DelayTime::create(kSparkleSeconds),
        engine::CallFunc::create([this] { step(); }),
    }));
}
