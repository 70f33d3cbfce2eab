/*
 * Wraps an interval action and feeds it reshaped progress. The wrapper keeps the clock; the inner
 * action is never stepped, only started, updated and stopped along with it. Each curve supplies
 * just ease().
 */
#include "engine/core/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

// --- ActionEase ---------------------------------------------------------------------------------

ActionEase::ActionEase(ActionInterval* inner) : mInner(inner) {
    adopt(inner);
    // The duration is copied once; changing the inner action's duration later does not alter the
    // wrapper's.
    initWithDuration(inner->getDuration());
}

// Runs while mInner still holds its reference, so the inner action is alive to be unlinked.
ActionEase::~ActionEase() { disown(mInner.get()); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::stop() {
    mInner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends are passed on as they are: a curve computed in floats may miss 1 by a hair.
    if (t <= 0 || t >= 1) {
        mInner->update(t <= 0 ? 0 : 1);
        return;
    }
    mInner->update(ease(t));
}

// --- EaseOut ------------------------------------------------------------------------------------

EaseOut::EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), mRate(rate > 0 ? rate : 1) {}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    // Must precede the constructor, which dereferences the action.
    if (!action) return nullptr;
    return autoreleased(new EaseOut(action, rate));
}

// Clones the inner action too, so the two copies share no running state.
EaseOut* EaseOut::clone() const { return create(mInner->clone(), mRate); }

// With rate 2, t = 0.25 gives 0.5: half the way in a quarter of the time.
float EaseOut::ease(float t) const { return std::pow(t, 1 / mRate); }

// --- EaseSineOut --------------------------------------------------------------------------------

EaseSineOut::EaseSineOut(ActionInterval* inner) : ActionEase(inner) {}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    return autoreleased(new EaseSineOut(action));
}

EaseSineOut* EaseSineOut::clone() const { return create(mInner->clone()); }

// Halfway through, sin(pi / 4) is about 0.71.
float EaseSineOut::ease(float t) const { return std::sin(t * std::numbers::pi_v<float> / 2); }

} // namespace engine
