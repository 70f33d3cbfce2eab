// The actions that run over time: moves, jumps, scaling, fading, tinting, turning, waiting, and the
// composites that chain, join and repeat them.
//
// Every "to" action reads the target's value when it starts and ends exactly on the value asked for;
// every "by" action ends exactly on the start value plus the change. Composites hand the time an inner
// action did not use on to the next one, so the frame that ends one part already runs the next.
// Factories return autoreleased actions, or null for a missing inner action.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstddef>
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/Action.h"

namespace engine {

// Moves the target in a straight line to a point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, const Vec2& value, bool relative);
    // The point on the way at progress t; exactly the end at 1.
    Vec2 pointAt(float t) const;

    Vec2 mValue;     // the end point, or the distance when relative
    bool mRelative;

private:
    Vec2 mStart;
    Vec2 mEnd;
};

// Moves the target in a straight line by a distance.
class MoveBy final : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;

private:
    MoveBy(float duration, const Vec2& delta);
};

// Moves the target to a point in `jumps` hops of `height` points above the straight line.
class JumpTo : public MoveTo {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);
    JumpTo* clone() const override;
    void update(float t) override;

protected:
    JumpTo(float duration, const Vec2& value, bool relative, float height, unsigned jumps);

    float mHeight;
    unsigned mJumps;
};

// Moves the target by a distance in `jumps` hops of `height` points.
class JumpBy final : public JumpTo {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);
    JumpBy* clone() const override;

private:
    JumpBy(float duration, const Vec2& delta, float height, unsigned jumps);
};

// Scales the target to a scale on each axis.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, const Vec2& value, bool relative);

    Vec2 mValue;     // the end scales, or the factors when relative
    bool mRelative;

private:
    Vec2 mStart;
    Vec2 mEnd;
};

// Multiplies the target's scale on each axis by a factor.
class ScaleBy final : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;

private:
    ScaleBy(float duration, const Vec2& factors);
};

// Turns the target to an angle in degrees, clockwise, the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float value, bool relative);

    float mValue;    // the end angle, or the turn when relative
    bool mRelative;

private:
    float mStart = 0;
    float mEnd = 0;
    float mPathEnd = 0;  // where the turn ends on the way it takes; the angle differs by whole turns
};

// Turns the target by an angle in degrees, clockwise for positive angles; whole turns count.
class RotateBy final : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;

private:
    RotateBy(float duration, float degrees);
};

// Changes the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity);

private:
    uint8_t mStart = 0;
    uint8_t mEnd;
};

// Fades the target to fully opaque.
class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

private:
    explicit FadeIn(float duration);
};

// Fades the target to fully transparent.
class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

private:
    explicit FadeOut(float duration);
};

// Changes the target's colour to a colour.
class TintTo final : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const Color3B& color);

    Color3B mStart;
    Color3B mEnd;
};

// Does nothing for a while; the pause in a sequence.
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;

private:
    explicit DelayTime(float duration);
};

// Runs parts one after another, each started when the one before it has ended, on the same frame.
// The base of sequences and counted repeats.
class ActionChain : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    virtual size_t partCount() const = 0;
    virtual FiniteTimeAction* partAt(size_t index) const = 0;
    // When the part starts, in seconds from the start of the chain.
    virtual double partStart(size_t index) const = 0;

private:
    size_t mCurrent = 0;          // the first part not yet ended
    bool mCurrentStarted = false;
};

// Runs actions one after another.
class Sequence final : public ActionChain {
public:
    ~Sequence() override;
    // Null when any action is null. Takes a braced list as well: Sequence::create({a, b, c}).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;

protected:
    size_t partCount() const override;
    FiniteTimeAction* partAt(size_t index) const override;
    double partStart(size_t index) const override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> mActions;
    std::vector<double> mStarts;
};

// Runs one action a number of times in a row.
class Repeat final : public ActionChain {
public:
    ~Repeat() override;
    // Null for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;

protected:
    size_t partCount() const override;
    FiniteTimeAction* partAt(size_t index) const override;
    double partStart(size_t index) const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> mAction;
    unsigned mTimes;
};

// Runs actions at the same time; it lasts as long as the longest.
class Spawn final : public ActionInterval {
public:
    ~Spawn() override;
    // Null when any action is null. Takes a braced list as well: Spawn::create({a, b}).
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> mActions;
    std::vector<bool> mEnded;
};

// Runs an action again and again until it is stopped. A pass that ends inside a frame hands the
// rest of that frame to the next pass, so the rhythm holds whatever the frame length. It has no end,
// so it cannot be part of a sequence or a spawn.
class RepeatForever final : public Action {
public:
    ~RepeatForever() override;
    // Null for a null action.
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return mAction.get(); }

private:
    explicit RepeatForever(ActionInterval* action);

    RefPtr<ActionInterval> mAction;
};

} // namespace engine
