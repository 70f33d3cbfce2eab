// Easing: an interval action run on a bent clock. The inner action sees progress ease(t) instead of
// t; every curve here starts at 0 and ends exactly at 1, so the inner action's ends stay exact.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/core/Action.h"

namespace engine {

// The base of the curves: owns the inner action and forwards start, stop and the eased progress.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return mInner.get(); }

protected:
    explicit ActionEase(ActionInterval* inner);
    // The curve, for t in (0, 1).
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> mInner;
};

// Fast at first, slowing to the end: t^(1/rate). Rate 1 is linear; higher rates brake harder.
class EaseOut final : public ActionEase {
public:
    // Null for a null action; a rate of 0 or less counts as 1.
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseOut(ActionInterval* inner, float rate);

    float mRate;
};

// Slowing to the end along a quarter sine: sin(t x pi / 2).
class EaseSineOut final : public ActionEase {
public:
    // Null for a null action.
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseSineOut(ActionInterval* inner);
};

} // namespace engine
