/*
 * Turns the touches of one finger into highlight changes and events for the handlers.
 * onTouchBegan() claims the finger by setting mTracking, and the later touch methods do nothing
 * without it. Each of them updates the state first and sends its event last, so handlers see the
 * new state and may remove the control. State setters end in needsLayout(), the hook through which
 * a subclass redraws.
 */
#include "engine/ui/Control.h"

#include <algorithm>

#include "engine/ui/TouchTarget.h"

namespace engine {

bool Control::init() {
    if (!Layer::init()) return false;
    // Unlike full-screen layers, a control is placed by its anchor and is as large as it looks.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Control::addHandler(ControlEvent events, ControlHandler handler) {
    // Empty handlers are refused here, so sending can call each stored one without a check.
    if (events != ControlEvent::None && handler) mHandlers.push_back({events, std::move(handler)});
}

void Control::removeHandlers(ControlEvent events) {
    // An entry goes as a whole: one registered for TouchDown | TouchUpInside is dropped when
    // either event is named.
    std::erase_if(mHandlers, [events](const Entry& entry) { return intersects(entry.events, events); });
}

void Control::sendActionsForControlEvents(ControlEvent events) {
    // A handler may close the window this control lives in, or change the handler list.
    RefPtr<Control> self(this);
    // The copy fixes who is called: a handler added during the send waits for the next one, and
    // one removed during it still runs.
    const std::vector<Entry> handlers = mHandlers;
    // Walks the bits upwards. For TouchDown | TouchUpInside (1 | 32) a handler registered for both
    // runs twice, with one event each time. The test for 0 ends the loop if the top bit is shifted
    // out.
    for (uint32_t bit = 1; bit != 0 && bit <= static_cast<uint32_t>(events); bit <<= 1) {
        const auto event = static_cast<ControlEvent>(bit);
        if (!intersects(events, event)) continue;
        for (const Entry& entry : handlers) {
            if (intersects(entry.events, event)) entry.handler(this, event);
        }
    }
}

void Control::setEnabled(bool enabled) {
    mEnabled = enabled;
    // mTracking is left set, so the finger still belongs to this control until it lifts or is
    // cancelled.
    if (!enabled && mHighlighted) setHighlighted(false);
    needsLayout();
}

void Control::setSelected(bool selected) {
    mSelected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    mHighlighted = highlighted;
    needsLayout();
}

Control::State Control::getState() const {
    if (!mEnabled) return State::Disabled;
    if (mHighlighted) return State::Highlighted;
    if (mSelected) return State::Selected;
    return State::Normal;
}

bool Control::isTouchInside(Touch* touch) const {
    return TouchTarget::hits(this, touch->getLocation());
}

bool Control::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked.
    if (mTracking || !mEnabled || !TouchTarget::isShown(this) || !isTouchInside(touch)) return false;
    mTracking = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void Control::onTouchMoved(Touch* touch) {
    if (!mTracking || !mEnabled) return;
    const bool inside = isTouchInside(touch);
    // mHighlighted remembers which side the finger was on at the last move: inside now but not
    // highlighted means it has just come back.
    if (inside && !mHighlighted) {
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::DragEnter);
    } else if (inside) {
        sendActionsForControlEvents(ControlEvent::DragInside);
    } else if (mHighlighted) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::DragExit);
    } else {
        sendActionsForControlEvents(ControlEvent::DragOutside);
    }
}

void Control::onTouchEnded(Touch* touch) {
    if (!mTracking) return;
    mTracking = false;
    setHighlighted(false);
    // A control disabled while the finger was on it does not fire.
    if (!mEnabled) return;
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::onTouchCancelled(Touch*) {
    if (!mTracking) return;
    mTracking = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

void Control::onExit() {
    // Leaving the scene in mid-touch sends no event. A leftover mTracking would make the control
    // refuse every touch once it is shown again.
    if (mTracking) {
        mTracking = false;
        setHighlighted(false);
    }
    Layer::onExit();
}

} // namespace engine
