// Base classes of actions. An action runs on one target node, driven by the scheduler each frame.
//
// Time is exact: an interval action of duration d reaches update(1.0) on the frame where its elapsed
// time reaches d, and a sequence hands the time left over by one action on to the next, so a chain of
// short moves ends exactly where the last one points and never drifts by a frame.
//
// Composite actions (sequence, spawn, repeat, easing) own their inner actions and drive them through
// update(t), by progress, so an eased sequence is as exact as a plain one. Only the endless repeat is
// driven by step(dt), since it has no progress.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh action with the same parameters (actions run once; a copy runs again).
    virtual Action* clone() const = 0;
    virtual bool isDone() const;
    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target);
    // Called once when the action is removed from its target, finished or not.
    virtual void stop();
    // Advances the action by dt seconds of the target's time.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return mTarget; }
    Node* getOriginalTarget() const { return mOriginalTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

    // Set by the action manager when the action is removed while its own step is on the stack (a
    // callback inside it stopped it or removed its node). Composites stop advancing their inner actions
    // as soon as they see it, so nothing after that callback runs on a node that has let it go.
    void halt() { mHalted = true; }
    // True when this action or any composite it runs inside has been halted.
    bool isHalted() const;

protected:
    // Composites call adopt for each inner action they own, and disown for each when they die, since
    // whoever else holds an inner action may run it again on its own.
    void adopt(Action* inner) { inner->mEnclosing = this; }
    void disown(Action* inner) {
        if (inner->mEnclosing == this) inner->mEnclosing = nullptr;
    }
    // The usual tail of create() and clone(): hands the new action to the autorelease pool.
    template <class T>
    static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

    Node* mTarget = nullptr;          // not retained: the action manager drops actions of removed nodes
    Node* mOriginalTarget = nullptr;
    int mTag = kInvalidTag;

private:
    Action* mEnclosing = nullptr;     // the composite that owns this action, which outlives it
    bool mHalted = false;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }

protected:
    float mDuration = 0;
};

// Runs over its duration; step() accumulates elapsed time and calls update(elapsed / duration).
class ActionInterval : public FiniteTimeAction {
public:
    // Elapsed time this close to the duration counts as the end, so that frames of 1/60 s that add up
    // to a duration on paper also end the action on that frame, not one frame later.
    static constexpr double kTimeSlack = 1e-5;

    ActionInterval* clone() const override = 0;
    bool initWithDuration(float duration);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(mElapsed); }
    // Time beyond the duration seen by the last step; an endless repeat passes it on to its next pass.
    float getOvershoot() const { return mElapsed > mDuration ? static_cast<float>(mElapsed - mDuration) : 0; }

protected:
    // Progress of a part that starts at `start` and lasts `duration` when the whole is at `time`, in
    // [0, 1]; a part without length is complete as soon as its start is reached.
    static float progressOf(double time, double start, double duration);

    // Double, since a float sum of many frame times drifts by more than the slack.
    double mElapsed = 0;
    bool mDone = false;
};

// Happens at once: duration 0, done after its first step. It happens once per start, when its
// progress reaches 1, however often a composite passes that progress on.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) final;

protected:
    // What the action does to its target.
    virtual void perform() = 0;

private:
    bool mDone = false;
};

} // namespace engine
