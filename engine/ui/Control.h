// The base of touchable widgets (buttons, input boxes): a state, and handlers per event.
//
// A control takes touches at its priority (default -128) and claims a touch that begins inside it
// while it is enabled and shown; it is highlighted while the finger is on it and tells its handlers
// what the finger does (see ControlEvent). Handlers run in the order they were added; one may remove
// the control or its whole window.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <vector>

#include "engine/core/Layer.h"
#include "engine/ui/ControlHandler.h"

namespace engine {

class Control : public Layer {
public:
    enum class State { Normal, Highlighted, Disabled, Selected };
    static constexpr int kDefaultTouchPriority = -128;

    bool init() override;

    void addHandler(ControlEvent events, ControlHandler handler);
    // Member-function form: target->method(sender, event). The target is not retained.
    template <class T>
    void addHandler(ControlEvent events, T* target, void (T::*method)(Node*, ControlEvent)) {
        addHandler(events, bindHandler(target, method));
    }
    // Drops the handlers registered for any of these events.
    void removeHandlers(ControlEvent events);
    // Calls the handlers of each event in the set, event by event.
    void sendActionsForControlEvents(ControlEvent events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return mHighlighted; }
    // Disabled, else highlighted, else selected, else normal.
    State getState() const;

    bool isTouchInside(Touch* touch) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    // The state changed: redraw for it.
    virtual void needsLayout() {}

private:
    struct Entry {
        ControlEvent events;
        ControlHandler handler;
    };

    std::vector<Entry> mHandlers;
    bool mEnabled = true;
    bool mSelected = false;
    bool mHighlighted = false;
    bool mTracking = false;
};

} // namespace engine
