/*
 * Turns a progress from 0 to 1 into values set on a node, and runs other actions in a row, side by
 * side or over and over. An action that changes the node reads its start value in startWithTarget,
 * and update writes a blend of start and end, so startWithTarget has to come first. The composites
 * drive their inner actions through the same calls: start, progress, stop. An inner action carries
 * the state of its own run, which is why cloning a composite clones what is inside it. After an
 * inner update or step the composites check isHalted, since a callback may have ended the whole
 * action.
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Exactly a at 0 and exactly b at 1, which is what makes the ends exact.
float lerp(float a, float b, float t) { return a * (1 - t) + b * t; }

Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Rounds to the nearest step instead of cutting off: from 0 to 255 at 0.5 gives 127.5, so 128. It
// relies on t staying within 0 to 1; a result past 255 would wrap in the cast.
uint8_t lerp(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(lerp(static_cast<float>(a), static_cast<float>(b), t)));
}

// True for an empty list as well, so a sequence or spawn of nothing is made, with duration 0.
bool noneMissing(const std::vector<FiniteTimeAction*>& actions) {
    return std::none_of(actions.begin(), actions.end(), [](const FiniteTimeAction* a) { return a == nullptr; });
}

// The clones come back as plain pointers, so the composite built from them has to take its own
// references.
template <class T>
std::vector<FiniteTimeAction*> clonesOf(const std::vector<RefPtr<T>>& actions) {
    std::vector<FiniteTimeAction*> clones;
    clones.reserve(actions.size());
    for (const auto& action : actions) clones.push_back(action->clone());
    return clones;
}

} // namespace

// --- MoveTo, MoveBy -----------------------------------------------------------------------------

MoveTo::MoveTo(float duration, const Vec2& value, bool relative) : mValue(value), mRelative(relative) {
    initWithDuration(duration);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position, false));
}

// Copies the value asked for, not the start and end of a run, so a clone of a running move begins
// afresh from wherever its own target is.
MoveTo* MoveTo::clone() const { return autoreleased(new MoveTo(mDuration, mValue, mRelative)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create, so a move inside a sequence sets off from where the
    // parts before it left the node. A relative move run again adds up for the same reason: from
    // (10, 20) by (5, 0) it ends at (15, 20), and the next run at (20, 20).
    mStart = target->getPosition();
    mEnd = mRelative ? mStart + mValue : mValue;
}

Vec2 MoveTo::pointAt(float t) const { return lerp(mStart, mEnd, t); }

// Sets an absolute position worked out from the stored start, so two moves running on one node do
// not add up; the one updated last decides.
void MoveTo::update(float t) { mTarget->setPosition(pointAt(t)); }

MoveBy::MoveBy(float duration, const Vec2& delta) : MoveTo(duration, delta, true) {}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return autoreleased(new MoveBy(duration, delta)); }

// Overridden so that the copy is a MoveBy too; the relative flag needs no copying because the
// constructor sets it.
MoveBy* MoveBy::clone() const { return autoreleased(new MoveBy(mDuration, mValue)); }

// --- JumpTo, JumpBy -----------------------------------------------------------------------------

JumpTo::JumpTo(float duration, const Vec2& value, bool relative, float height, unsigned jumps)
    : MoveTo(duration, value, relative), mHeight(height), mJumps(jumps) {}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    return autoreleased(new JumpTo(duration, position, false, height, jumps));
}

JumpTo* JumpTo::clone() const { return autoreleased(new JumpTo(mDuration, mValue, mRelative, mHeight, mJumps)); }

void JumpTo::update(float t) {
    Vec2 point = pointAt(t);
    // Each hop is a parabola over its share of the time; at every whole hop, and so at the end, the
    // lift is exactly 0.
    float hop = std::fmod(t * static_cast<float>(mJumps), 1.0f);
    // 4 * hop * (1 - hop) peaks at 1 in the middle of a hop. With height 40 and 2 jumps, t = 0.25
    // gives hop 0.5 and a lift of 40, and t = 0.5 gives hop 0 and no lift. With 0 jumps hop stays
    // 0 and the path is the plain straight line.
    point.y += mHeight * 4 * hop * (1 - hop);
    mTarget->setPosition(point);
}

JumpBy::JumpBy(float duration, const Vec2& delta, float height, unsigned jumps)
    : JumpTo(duration, delta, true, height, jumps) {}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

JumpBy* JumpBy::clone() const { return autoreleased(new JumpBy(mDuration, mValue, mHeight, mJumps)); }

// --- ScaleTo, ScaleBy ---------------------------------------------------------------------------

ScaleTo::ScaleTo(float duration, const Vec2& value, bool relative) : mValue(value), mRelative(relative) {
    initWithDuration(duration);
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, Vec2(scaleX, scaleY), false));
}

ScaleTo* ScaleTo::clone() const { return autoreleased(new ScaleTo(mDuration, mValue, mRelative)); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = Vec2(target->getScaleX(), target->getScaleY());
    // A relative value multiplies here, where a move adds: scale 2 with factor 1.5 ends at 3. An
    // axis whose scale is 0 stays at 0 whatever the factor.
    mEnd = mRelative ? Vec2(mStart.x * mValue.x, mStart.y * mValue.y) : mValue;
}

void ScaleTo::update(float t) {
    const Vec2 scale = lerp(mStart, mEnd, t);
    mTarget->setScaleX(scale.x);
    mTarget->setScaleY(scale.y);
}

ScaleBy::ScaleBy(float duration, const Vec2& factors) : ScaleTo(duration, factors, true) {}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, Vec2(factorX, factorY)));
}

ScaleBy* ScaleBy::clone() const { return autoreleased(new ScaleBy(mDuration, mValue)); }

// --- RotateTo, RotateBy -------------------------------------------------------------------------

RotateTo::RotateTo(float duration, float value, bool relative) : mValue(value), mRelative(relative) {
    initWithDuration(duration);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees, false));
}

RotateTo* RotateTo::clone() const { return autoreleased(new RotateTo(mDuration, mValue, mRelative)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
    mEnd = mRelative ? mStart + mValue : mValue;
    // std::remainder gives a turn between -180 and 180, which is the short way. From 350 to 10 the
    // difference of -340 becomes 20, so the path ends at 370. A relative turn keeps its full
    // length: by 720 from 0 makes two whole turns.
    mPathEnd = mRelative ? mEnd : mStart + std::remainder(mEnd - mStart, 360.0f);
}

// The last update sets mEnd and not mPathEnd, so the node is left at the angle asked for: 10 in a
// turn from 350 to 10, not 370. Both are the same direction, so nothing jumps on screen.
void RotateTo::update(float t) { mTarget->setRotation(t >= 1 ? mEnd : lerp(mStart, mPathEnd, t)); }

RotateBy::RotateBy(float duration, float degrees) : RotateTo(duration, degrees, true) {}

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

RotateBy* RotateBy::clone() const { return autoreleased(new RotateBy(mDuration, mValue)); }

// --- FadeTo, FadeIn, FadeOut --------------------------------------------------------------------

FadeTo::FadeTo(float duration, uint8_t opacity) : mEnd(opacity) { initWithDuration(duration); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

FadeTo* FadeTo::clone() const { return autoreleased(new FadeTo(mDuration, mEnd)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getOpacity();
}

void FadeTo::update(float t) { mTarget->setOpacity(lerp(mStart, mEnd, t)); }

// Only the end is fixed. The fade begins at the opacity the node has when it starts, so one at 100
// goes from 100 to 255.
FadeIn::FadeIn(float duration) : FadeTo(duration, 255) {}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeIn* FadeIn::clone() const { return create(mDuration); }

FadeOut::FadeOut(float duration) : FadeTo(duration, 0) {}

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

FadeOut* FadeOut::clone() const { return create(mDuration); }

// --- TintTo -------------------------------------------------------------------------------------

TintTo::TintTo(float duration, const Color3B& color) : mEnd(color) { initWithDuration(duration); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return autoreleased(new TintTo(duration, color)); }

TintTo* TintTo::clone() const { return create(mDuration, mEnd); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getColor();
}

// Blends and rounds each channel on its own, through the uint8_t lerp.
void TintTo::update(float t) {
    mTarget->setColor(Color3B(lerp(mStart.r, mEnd.r, t), lerp(mStart.g, mEnd.g, t), lerp(mStart.b, mEnd.b, t)));
}

// --- DelayTime ----------------------------------------------------------------------------------

DelayTime::DelayTime(float duration) { initWithDuration(duration); }

// Only the duration matters: a sequence adds it to the start time of the next part.
DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

DelayTime* DelayTime::clone() const { return create(mDuration); }

// --- ActionChain --------------------------------------------------------------------------------

void ActionChain::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Back to the first part, so the same chain can run again inside a repeat. No part is started
    // here; update does that when the part's turn comes.
    mCurrent = 0;
    mCurrentStarted = false;
}

void ActionChain::stop() {
    // Parts before mCurrent were stopped by update when they ended, so at most one is left to
    // stop. The flag also guards the index: after the last part mCurrent equals partCount(), and
    // partAt must not be called with it.
    if (mCurrentStarted) partAt(mCurrent)->stop();
    mCurrentStarted = false;
    ActionInterval::stop();
}

void ActionChain::update(float t) {
    const double time = static_cast<double>(t) * mDuration;
    // Every part that ends by `time` gets its own update(1) and stop, in order, on this very frame,
    // so a frame longer than a part hands the rest of its time on to the next part.
    while (mCurrent < partCount()) {
        // With parts of 1 and 2 seconds, t = 0.5 means time 1.5: the first part gets progress 1
        // and is stopped, then the second starts and gets (1.5 - 1) / 2 = 0.25.
        FiniteTimeAction* part = partAt(mCurrent);
        if (!mCurrentStarted) {
            // Started only now, after the part before has made its last update, so it reads the
            // values that part left on the node.
            part->startWithTarget(mTarget);
            mCurrentStarted = true;
        }
        // At t = 1 the remaining parts are finished without looking at the clock, so rounding in
        // the summed durations cannot leave the last one just short of its end.
        const float progress = t >= 1 ? 1 : progressOf(time, partStart(mCurrent), part->getDuration());
        part->update(progress);
        // A callback in the part stopped this chain or removed its node: nothing more happens here,
        // and the part still running is stopped when the chain is.
        if (isHalted() || progress < 1) return;
        // The stop has to come before the next part's start: in a Repeat the next part is this
        // very object.
        part->stop();
        mCurrentStarted = false;
        ++mCurrent;
    }
}

// --- Sequence -----------------------------------------------------------------------------------

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) {
    double start = 0;
    // Each start is the sum of the durations before it: parts of 1, 2 and 0.5 seconds start at 0,
    // 1 and 3, and the sequence lasts 3.5. The order of mStarts must match mActions, as both are
    // read by the same index.
    for (FiniteTimeAction* action : actions) {
        adopt(action);
        mActions.emplace_back(action);
        mStarts.push_back(start);
        start += action->getDuration();
    }
    initWithDuration(static_cast<float>(start));
}

Sequence::~Sequence() {
    // Undoes the adopt of the constructor while mActions still holds its references; they are
    // dropped after this body has run.
    for (auto& action : mActions) disown(action.get());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    // Checked before construction, because the constructor asks each action for its duration.
    if (!noneMissing(actions)) return nullptr;
    return autoreleased(new Sequence(actions));
}

Sequence* Sequence::clone() const { return create(clonesOf(mActions)); }

size_t Sequence::partCount() const { return mActions.size(); }

FiniteTimeAction* Sequence::partAt(size_t index) const { return mActions[index].get(); }

double Sequence::partStart(size_t index) const { return mStarts[index]; }

// --- Repeat -------------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : mAction(action), mTimes(times) {
    adopt(action);
    // With 0 times the duration is 0 and there are no parts, so the inner action is never started.
    initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() { disown(mAction.get()); }

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

Repeat* Repeat::clone() const { return create(mAction->clone(), mTimes); }

size_t Repeat::partCount() const { return mTimes; }

// Each pass is the same object, started anew. A MoveBy of 10 repeated 3 times therefore ends 30
// further on.
FiniteTimeAction* Repeat::partAt(size_t) const { return mAction.get(); }

double Repeat::partStart(size_t index) const { return static_cast<double>(index) * mAction->getDuration(); }

// --- Spawn --------------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) {
    // Starting from 0 gives an empty spawn a duration of 0.
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        adopt(action);
        mActions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    initWithDuration(longest);
}

Spawn::~Spawn() {
    for (auto& action : mActions) disown(action.get());
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!noneMissing(actions)) return nullptr;
    return autoreleased(new Spawn(actions));
}

Spawn* Spawn::clone() const { return create(clonesOf(mActions)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mEnded.assign(mActions.size(), false);
    // Unlike a chain, all the parts start here, before any of them is updated, so none sees a
    // change made by another's update.
    for (auto& action : mActions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < mActions.size(); ++i) {
        // Parts that ended early were already stopped by update. Marking all as ended afterwards
        // keeps a second call from stopping them twice.
        if (!mEnded[i]) mActions[i]->stop();
    }
    mEnded.assign(mActions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * mDuration;
    for (size_t i = 0; i < mActions.size(); ++i) {
        // An ended part is left alone, so it does not keep writing its end value while longer
        // parts run on.
        if (mEnded[i]) continue;
        // Parts all count from 0. With durations 1 and 3, t = 0.5 means time 1.5: the first gets 1
        // and ends, the second gets 0.5.
        const float progress = t >= 1 ? 1 : progressOf(time, 0, mActions[i]->getDuration());
        mActions[i]->update(progress);
        // Leaves before mEnded is set, so the part whose callback halted the spawn is still
        // stopped by stop().
        if (isHalted()) return;
        if (progress < 1) continue;
        mActions[i]->stop();
        mEnded[i] = true;
    }
}

// --- RepeatForever ------------------------------------------------------------------------------

RepeatForever::RepeatForever(ActionInterval* action) : mAction(action) { adopt(action); }

RepeatForever::~RepeatForever() { disown(mAction.get()); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const { return create(mAction->clone()); }

// Keeps the action manager from ever ending it by itself; it runs until it is removed.
bool RepeatForever::isDone() const { return false; }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mAction->startWithTarget(target);
}

void RepeatForever::stop() {
    mAction->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    mAction->step(dt);
    // One long frame may hold several passes: a 1 second action stepped by 2.5 ends with 1.5 over,
    // runs again and ends with 0.5 over, and its third pass takes that 0.5. When halted, the loop
    // leaves the inner action running for stop() to end.
    while (mAction->isDone() && !isHalted()) {
        // Read before the stop and restart, while the inner action still describes the pass that
        // has just ended.
        const float rest = mAction->getOvershoot();
        mAction->stop();
        mAction->startWithTarget(mTarget);
        // A pass too short to measure runs once a frame, rather than without end inside one frame.
        if (mAction->getDuration() <= ActionInterval::kTimeSlack) return;
        // Stepped even with nothing left over: the new pass shows its start on the frame the old one
        // ended, as it does when the frame runs past the boundary.
        mAction->step(rest);
    }
}

} // namespace engine
