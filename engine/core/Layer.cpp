/*
 * Keeps a layer's touch and back key settings apart from its actual registration with the
 * director. The setters store the wanted state and pass it on only if the layer is live; onEnter()
 * then registers from the stored values, and onExit() takes the registrations away but leaves the
 * settings for the next entry.
 */
#include "engine/core/Layer.h"

namespace engine {

namespace {
TouchDispatcher& touchDispatcher() { return *Director::getInstance()->getTouchDispatcher(); }
} // namespace

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    // The position now places the lower-left corner, while scale and rotation still work about the
    // centre. A 400 by 300 layer at (0, 0) covers x 0 to 400 and turns about (200, 150).
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    // Registered before the children enter, so at equal priority the layers inside it, registered
    // later, hear touches first.
    if (mTouchEnabled) registerTouches();
    if (mKeypadEnabled) registerKeypad();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouches();
    unregisterKeypad();
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (mTouchEnabled == enabled) return;
    mTouchEnabled = enabled;
    // Before the layer runs, storing the flag is enough, as onEnter() reads it.
    if (!isRunning()) return;
    if (enabled) {
        registerTouches();
    } else {
        unregisterTouches();
    }
}

void Layer::setTouchPriority(int priority) {
    mTouchPriority = priority;
    if (touchDispatcher().hasDelegate(this)) touchDispatcher().setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    mSwallowsTouches = swallows;
    if (touchDispatcher().hasDelegate(this)) touchDispatcher().setSwallowsTouches(this, swallows);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (mKeypadEnabled == enabled) return;
    mKeypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerKeypad();
    } else {
        unregisterKeypad();
    }
}

bool Layer::onTouchBegan(Touch*) { return false; }

void Layer::keyBackClicked() {}

void Layer::registerTouches() { touchDispatcher().addTargetedDelegate(this, mTouchPriority, mSwallowsTouches); }

void Layer::unregisterTouches() { touchDispatcher().removeDelegate(this); }

void Layer::registerKeypad() { Director::getInstance()->addKeypadDelegate(this); }

void Layer::unregisterKeypad() { Director::getInstance()->removeKeypadDelegate(this); }

} // namespace engine
