/*
 * Moves a figure by running actions on two sprites: the outer one carries the position, the inner
 * one the walk cycle and the balloons. A walk goes through setupMove, which picks the facing and
 * duration at once, and then runMoveAction, which adds the delay. The two run independently, so
 * the end of a move does not stop the stepping.
 */
#include "widgets/CCharacter.h"

#include <array>
#include <cmath>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace {

constexpr const char* kPlaceholderFrame = "shop_dummy.png";
constexpr const char* kBalloonFrame = "chara_emotion.png";
constexpr int kBalloonRise = 10;
constexpr int kIconRise = 4;
constexpr float kBalloonPopSeconds = 0.1f;

// The order must match nEmotion, whose value is the index used by showEmotion.
constexpr std::array<const char*, 4> kEmotionFrames{
    "emotion_musicnote.png",
    "emotion_sweat.png",
    "emotion_flash.png",
    "emotion_question.png",
};

// Both down and none fall to the default and face down.
CCharacterImageUnit::nFacing facingOf(CCharacter::nDirection direction) {
    switch (direction) {
    case CCharacter::kDirectionUp: return CCharacterImageUnit::kFacingUp;
    case CCharacter::kDirectionLeft: return CCharacterImageUnit::kFacingLeft;
    case CCharacter::kDirectionRight: return CCharacterImageUnit::kFacingRight;
    default: return CCharacterImageUnit::kFacingDown;
    }
}

} // namespace

CCharacter* CCharacter::createWithImageUnit(CCharacterImageUnit* unit) {
    return engine::createAutoreleasedWith<CCharacter>(&CCharacter::initWithImageUnit, unit);
}

bool CCharacter::initWithImageUnit(CCharacterImageUnit* unit) {
    if (!unit || !initWithSpriteFrameName(kPlaceholderFrame)) return false;
    mpImageUnit.reset(unit);
    // The figure starts on a still frame while its direction stays none, so the first turn starts
    // a cycle even when it is a turn down.
    mpInnerSprite.reset(engine::Sprite::createWithSpriteFrameName(unit->getFrameName(CCharacterImageUnit::kFacingDown, 0)));
    // A figure whose art is missing still walks as an empty box rather than failing its caller.
    if (!mpInnerSprite) mpInnerSprite.reset(engine::Sprite::create());
    const engine::Size& size = getContentSize();
    mpInnerSprite->setPosition(size.width / 2, size.height / 2);
    addChild(mpInnerSprite.get());
    return true;
}

engine::Animation* CCharacter::getAnimation(nDirection direction) const {
    engine::Animation* animation = engine::Animation::create();
    const CCharacterImageUnit::nFacing facing = facingOf(direction);
    for (unsigned k : {0u, 1u, 2u, 1u}) animation->addSpriteFrameWithName(mpImageUnit->getFrameName(facing, k));
    return animation;
}

void CCharacter::turn(nDirection direction) {
    if (direction == mDirection) return;
    // The tag is how the old cycle is found again; without stopping it, two cycles would run on
    // the sprite together.
    mpInnerSprite->stopActionByTag(kWalkAnimationTag);
    engine::Animation* animation = getAnimation(direction);
    // Four frames take 0.75 s, in which a figure at speed factor 1 covers 60 points. The speed
    // factor changes the walk but not this timing.
    animation->setDelayPerUnit(kStepSeconds);
    if (engine::Animate* animate = engine::Animate::create(animation)) {
        engine::Action* walk = engine::RepeatForever::create(animate);
        walk->setTag(kWalkAnimationTag);
        mpInnerSprite->runAction(walk);
    }
    mDirection = direction;
}

void CCharacter::moveTo(const engine::Vec2& point, float delay) { runMoveAction(setupMove(point), delay); }

void CCharacter::moveTo(const engine::Vec2& point, std::function<void()> done, float delay) {
    engine::FiniteTimeAction* move = setupMove(point);
    // The callback sits in the same sequence as the move, so it runs only after the move has
    // finished.
    if (done) move = engine::Sequence::create({move, engine::CallFunc::create(std::move(done))});
    runMoveAction(move, delay);
}

// The turn happens during this call, so a walk with a delay faces its target and steps on the spot
// until the delay is over.
engine::FiniteTimeAction* CCharacter::setupMove(const engine::Vec2& point) {
    const engine::Vec2 from = getPosition();
    // For a point equal to the current position the facing is kept and the move takes no time.
    if (point != from) {
        const float dx = point.x - from.x;
        const float dy = point.y - from.y;
        // The longer axis decides the facing and a tie counts as vertical: 30 right and 30 down
        // turns the figure down.
        if (std::fabs(dx) > std::fabs(dy)) {
            turn(dx > 0 ? kDirectionRight : kDirectionLeft);
        } else {
            turn(dy > 0 ? kDirectionUp : kDirectionDown);
        }
    }
    // At speed factor 2, 160 points take 160 / (2 * 80) = 1 second. The factor is a divisor, so it
    // must be above 0.
    const float seconds = from.distance(point) / (mSpeedFactor * kWalkSpeed);
    return engine::MoveTo::create(seconds, point);
}

void CCharacter::runMoveAction(engine::FiniteTimeAction* action, float delay) {
    if (!action) return;
    if (delay > 0) action = engine::Sequence::create({engine::DelayTime::create(delay), action});
    runAction(action);
}

void CCharacter::showEmotion(nEmotion emotion, float seconds) {
    const auto index = static_cast<size_t>(emotion);
    engine::Sprite* balloon = engine::Sprite::createWithSpriteFrameName(kBalloonFrame);
    // A value outside the table shows nothing.
    if (!balloon || index >= kEmotionFrames.size()) return;
    const engine::Size& figure = mpInnerSprite->getContentSize();
    balloon->setPosition(figure.width / 2, figure.height + kBalloonRise);
    balloon->setScale(0);
    // As a child of the inner sprite the balloon follows the figure, and its position is in that
    // sprite's own coordinates.
    mpInnerSprite->addChild(balloon);
    // If the icon's frame is missing, the balloon still shows, empty.
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kEmotionFrames[index])) {
        const engine::Size& size = balloon->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2 + kIconRise);
        balloon->addChild(icon);
    }
    // The pops come on top of the given time, so 1 second keeps the balloon up for 1.2 in all. The
    // icon is its child and scales with it, and the last step removes both.
    balloon->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kBalloonPopSeconds, 1.0f),
        engine::DelayTime::create(seconds),
        engine::ScaleTo::create(kBalloonPopSeconds, 0.0f),
        engine::RemoveSelf::create(),
    }));
}
