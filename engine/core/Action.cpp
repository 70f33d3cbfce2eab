/*
 * Turns frame times into progress and tracks when an action is finished. startWithTarget() must
 * come before step(), as it binds the node and clears the state of a previous run. Intervals
 * report progress on each step, while instants fire once when progress reaches 1.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

// --- Action -------------------------------------------------------------------------------------

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    mTarget = target;
    mOriginalTarget = target;
    mHalted = false;
}

void Action::stop() { mTarget = nullptr; }

void Action::update(float) {}

bool Action::isHalted() const {
    // Walks outwards, so halting a composite also halts the actions nested in it.
    for (const Action* action = this; action; action = action->mEnclosing) {
        if (action->mHalted) return true;
    }
    return false;
}

// --- ActionInterval -----------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    mDuration = std::max(0.0f, duration);
    return true;
}

bool ActionInterval::isDone() const { return mDone; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mElapsed = 0;
    mDone = false;
}

void ActionInterval::step(float dt) {
    mElapsed += std::max(0.0f, dt);
    // Also catches a zero duration, so the division below never sees one. The final update gets
    // exactly 1, not a rounded quotient.
    if (mElapsed + kTimeSlack >= mDuration) {
        mDone = true;
        update(1);
    } else {
        update(static_cast<float>(mElapsed / mDuration));
    }
}

float ActionInterval::progressOf(double time, double start, double duration) {
    // Checked before the start, so a part of length 0 starting at 0 gives 1 at time 0.
    if (time + kTimeSlack >= start + duration) return 1;
    if (time <= start) return 0;
    return static_cast<float>((time - start) / duration);
}

// --- ActionInstant ------------------------------------------------------------------------------

bool ActionInstant::isDone() const { return mDone; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mDone = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float t) {
    if (t < 1 || mDone) return;
    // Set before perform(), so a callback that leads back here cannot fire the action twice.
    mDone = true;
    perform();
}

} // namespace engine
