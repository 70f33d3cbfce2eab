// A walking figure: a four-frame walk cycle for each facing, straight walks at 80 points a second
// times its speed factor, and speech-balloon emotions over its head.
//
// The character itself is a sprite of the placeholder frame "shop_dummy.png", which gives every
// figure the same size; the figure is an inner sprite centred in it, so turning and stepping never
// move the character's own box (what the visitors' touches and z order use).
#pragma once

#include <functional>
#include <type_traits>

#include "engine/render/Sprite.h"
#include "widgets/CCharacterImageUnit.h"

namespace engine {
class Animation;
class FiniteTimeAction;
}

class CCharacter : public engine::Sprite {
public:
    enum nDirection {
        kDirectionNone = 0,
        kDirectionUp,
        kDirectionDown,
        kDirectionLeft,
        kDirectionRight,
    };
    enum nEmotion {
        kEmotionMusicNote = 0,
        kEmotionSweat,
        kEmotionFlash,
        kEmotionQuestion,
    };

    static constexpr float kWalkSpeed = 80.0f;
    static constexpr float kStepSeconds = 0.1875f;
    static constexpr int kWalkAnimationTag = 101;

    // Null when the unit is null or the placeholder frame is missing.
    static CCharacter* createWithImageUnit(CCharacterImageUnit* unit);
    bool initWithImageUnit(CCharacterImageUnit* unit);

    // Starts the walk cycle of the direction; turning to the current direction changes nothing.
    void turn(nDirection direction);
    void turnUp() { turn(kDirectionUp); }
    void turnDown() { turn(kDirectionDown); }
    void turnLeft() { turn(kDirectionLeft); }
    void turnRight() { turn(kDirectionRight); }
    nDirection getDirection() const { return mDirection; }
    // The walk cycle k = 0, 1, 2, 1 of the direction (none walks facing down), frames not yet timed.
    engine::Animation* getAnimation(nDirection direction) const;

    // Walks to the point after the delay; the figure keeps stepping after it arrives. A second walk
    // started before the first one ends runs alongside it.
    void moveTo(const engine::Vec2& point, float delay = 0);
    // The same, calling `done` when the walk ends.
    void moveTo(const engine::Vec2& point, std::function<void()> done, float delay = 0);
    // The callback forms: the target's member function with no argument, with the moved character,
    // or with the character and a value. A target that is an engine object is kept alive until then.
    template <class T, class U>
    void moveTo(const engine::Vec2& point, T* target, void (U::*callback)(), float delay = 0) {
        static_assert(std::is_base_of_v<U, T>);
        moveTo(point, bindTarget(target, [target, callback]() { (target->*callback)(); }), delay);
    }
    template <class T, class U>
    void moveTo(const engine::Vec2& point, T* target, void (U::*callback)(engine::Node*), float delay = 0) {
        static_assert(std::is_base_of_v<U, T>);
        moveTo(point, bindTarget(target, [target, callback, this]() { (target->*callback)(this); }), delay);
    }
    template <class T, class U>
    void moveTo(const engine::Vec2& point, T* target, void (U::*callback)(engine::Node*, void*), void* value,
                float delay = 0) {
        static_assert(std::is_base_of_v<U, T>);
        moveTo(point, bindTarget(target, [target, callback, value, this]() { (target->*callback)(this, value); }),
               delay);
    }

    // Turns towards the point and makes the straight move there (not yet running).
    engine::FiniteTimeAction* setupMove(const engine::Vec2& point);
    // Runs the action on the character, after the delay when it is above 0.
    void runMoveAction(engine::FiniteTimeAction* action, float delay);

    // Pops a balloon with the emotion's icon over the head for the given seconds. Overlapping calls
    // show their balloons together.
    void showEmotion(nEmotion emotion, float seconds);

    void setSpeedFactor(float factor) { mSpeedFactor = factor; }
    float getSpeedFactor() const { return mSpeedFactor; }
    engine::Sprite* getInnerSprite() const { return mpInnerSprite.get(); }
    CCharacterImageUnit* getImageUnit() const { return mpImageUnit.get(); }

    CCharacter() = default;

private:
    // Wraps the call so that an engine object target outlives the walk.
    template <class T, class F>
    static std::function<void()> bindTarget(T* target, F call) {
        if constexpr (std::is_base_of_v<engine::Ref, T>) {
            engine::RefPtr<engine::Ref> keep(target);
            return [keep, call]() { call(); };
        } else {
            return call;
        }
    }

    nDirection mDirection = kDirectionNone;
    engine::RefPtr<CCharacterImageUnit> mpImageUnit;
    engine::RefPtr<engine::Sprite> mpInnerSprite;
    float mSpeedFactor = 1.0f;
};
