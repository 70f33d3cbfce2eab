// Touch input: one touch point in design coordinates, and the handlers that receive it.
//
// Targeted handlers are registered with an integer priority (lower acts first) and a swallow flag.
// A began event goes to the handlers in priority order; the first whose onTouchBegan returns true
// claims the touch, and with swallowing on, no later handler sees it. Moved, ended and cancelled go to
// every claimer of that touch. Handlers of equal priority are asked newest registration first.
// Handlers may be added or removed while a touch is dispatched; the change takes effect for the next
// event, except that a removed handler is never called again, not even later in the same event.
// A handler that is also a Ref is kept alive while it is being called, so it may remove itself.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch final : public Ref {
public:
    Touch(int id, Vec2 location) : mId(id), mLocation(location), mStart(location), mPrevious(location) {}
    int getId() const { return mId; }
    // Design coordinates, origin lower left.
    Vec2 getLocation() const { return mLocation; }
    Vec2 getPreviousLocation() const { return mPrevious; }
    Vec2 getStartLocation() const { return mStart; }
    void moveTo(Vec2 location) {
        mPrevious = mLocation;
        mLocation = location;
    }

private:
    int mId;
    Vec2 mLocation;
    Vec2 mStart;
    Vec2 mPrevious;
};

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Return true to claim the touch.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    // A turn of the mouse wheel over `location` (notches, y away from the player); true takes it.
    virtual bool onWheel(Vec2 /*location*/, Vec2 /*delta*/) { return false; }
};

class TouchDispatcher final {
public:
    // The delegate is not owned; remove it before it is destroyed (nodes do this in onExit).
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows);
    void removeDelegate(TouchDelegate* delegate);
    void setPriority(TouchDelegate* delegate, int priority);
    void setSwallowsTouches(TouchDelegate* delegate, bool swallows);
    bool hasDelegate(const TouchDelegate* delegate) const;
    void removeAllDelegates();

    // Events from the back end (design coordinates). Ids distinguish simultaneous touches.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    void dispatch(TouchPhase phase, int id, Vec2 location);
    // Offers a wheel turn to the handlers in the order a new touch would ask them, until one takes
    // it (a scroll view under the pointer). False when none did. Dropped while events are off.
    bool wheel(Vec2 location, Vec2 delta);
    // Cancels every touch in progress (a transition starts, the app goes to the background).
    void cancelAll();

    // While disabled (during transitions) new touches are dropped.
    void setDispatchEvents(bool enabled) { mEnabled = enabled; }
    bool isDispatchingEvents() const { return mEnabled; }

private:
    // A registration; `order` tells a handler apart from a later registration of the same delegate.
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned order;
    };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<Handler> claimers;
    };

    bool isRegistered(const Handler& handler) const;
    Handler* find(const TouchDelegate* delegate);
    void sortHandlers();
    // Ends the touch: it leaves the active list first, then its claimers hear about it.
    void finish(int id, Vec2 location, bool cancelled);
    template <class Call>
    void callClaimers(const std::vector<Handler>& claimers, Call call) const;

    std::vector<Handler> mHandlers;
    std::vector<ActiveTouch> mActive;
    unsigned mNextOrder = 0;
    bool mEnabled = true;
};

} // namespace engine
