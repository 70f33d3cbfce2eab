/*
 * Actions that change or report their target in a single moment. Each supplies only perform(),
 * which ActionInstant::update() calls once per start, after startWithTarget() has set mTarget. The
 * create() functions return autoreleased objects, so a caller that keeps one must retain it. The
 * clone() functions go back through create() with the stored parameters, giving an unstarted copy.
 */
#include "engine/core/ActionInstant.h"

#include "engine/core/Node.h"

namespace engine {

// --- Place --------------------------------------------------------------------------------------

Place::Place(const Vec2& position) : mPosition(position) {}

Place* Place::create(const Vec2& position) { return autoreleased(new Place(position)); }

Place* Place::clone() const { return create(mPosition); }

void Place::perform() { mTarget->setPosition(mPosition); }

// --- Show, Hide ---------------------------------------------------------------------------------

Show* Show::create() { return autoreleased(new Show()); }

Show* Show::clone() const { return create(); }

void Show::perform() { mTarget->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }

Hide* Hide::clone() const { return create(); }

void Hide::perform() { mTarget->setVisible(false); }

// --- CallFunc, CallFuncN, CallFuncND ------------------------------------------------------------

CallFunc::CallFunc(std::function<void()> function) : mFunction(std::move(function)) {}

CallFunc* CallFunc::create(std::function<void()> function) {
    // Calling an empty std::function throws, so it is refused here and perform() needs no check.
    if (!function) return nullptr;
    return autoreleased(new CallFunc(std::move(function)));
}

// Copies the function with its captures: values captured by copy are duplicated, while captured
// pointers and references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(mFunction); }

void CallFunc::perform() { mFunction(); }

CallFuncN::CallFuncN(std::function<void(Node*)> function) : mFunction(std::move(function)) {}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    if (!function) return nullptr;
    return autoreleased(new CallFuncN(std::move(function)));
}

CallFuncN* CallFuncN::clone() const { return create(mFunction); }

// The node is the one bound at start, so one callback can serve several targets.
void CallFuncN::perform() { mFunction(mTarget); }

// The action owns the data; the callback gets a const reference to it that must not be kept beyond
// the action's life.
CallFuncND::CallFuncND(std::function<void(Node*, const std::any&)> function, std::any data)
    : mFunction(std::move(function)), mData(std::move(data)) {}

CallFuncND* CallFuncND::create(std::function<void(Node*, const std::any&)> function, std::any data) {
    if (!function) return nullptr;
    return autoreleased(new CallFuncND(std::move(function), std::move(data)));
}

// Copying std::any copies the contained value, but a pointer inside it still leads to the same
// object.
CallFuncND* CallFuncND::clone() const { return create(mFunction, mData); }

void CallFuncND::perform() { mFunction(mTarget, mData); }

// --- RemoveSelf ---------------------------------------------------------------------------------

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

RemoveSelf* RemoveSelf::clone() const { return create(); }

// Neither this method nor update() touches a member after the removal returns, an order to keep in
// case the removal lets the action go.
void RemoveSelf::perform() { mTarget->removeFromParent(true); }

} // namespace engine
