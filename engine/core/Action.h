// Base classes of actions. An action runs on one target node, driven by the scheduler each frame.
//
// Time is exact: an interval action of duration d reaches update(1.0) on the frame where its elapsed
// time reaches d, and a sequence hands the time left over by one action on to the next, so a chain of
// short moves ends exactly where the last one points and never drifts by a frame.
#pragma once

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

protected:
    Node* mTarget = nullptr;          // not retained: the action manager drops actions of removed nodes
    Node* mOriginalTarget = nullptr;
    int mTag = kInvalidTag;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }

protected:
    float mDuration = 0;
};

// Runs over its duration; step() accumulates elapsed time and calls update(elapsed / duration).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return mElapsed; }
    // Time beyond the duration seen by the last step; sequences pass it on to the next action.
    float getOvershoot() const { return mElapsed > mDuration ? mElapsed - mDuration : 0; }

protected:
    float mElapsed = 0;
    bool mFirstTick = true;
};

// Happens at once: duration 0, done after its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

private:
    bool mDone = false;
};

} // namespace engine
