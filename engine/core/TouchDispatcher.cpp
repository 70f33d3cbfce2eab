#include <algorithm>

#include "engine/core/Touch.h"

namespace engine {

namespace {

// Holds a reference across a call into a delegate that is also a counted object.
RefPtr<Ref> keepAlive(TouchDelegate* delegate) { return RefPtr<Ref>(dynamic_cast<Ref*>(delegate)); }

} // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate || find(delegate)) return;
    // The newest goes before the others of its priority. A screen registers its buttons by the
    // dozen as it enters: placing each costs less than sorting them all again.
    const auto place = std::lower_bound(mHandlers.begin(), mHandlers.end(), priority,
                                        [](const Handler& handler, int p) { return handler.priority < p; });
    mHandlers.insert(place, {delegate, priority, swallows, mNextOrder++});
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    std::erase_if(mHandlers, [delegate](const Handler& h) { return h.delegate == delegate; });
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    if (Handler* handler = find(delegate)) {
        handler->priority = priority;
        sortHandlers();
    }
}

void TouchDispatcher::setSwallowsTouches(TouchDelegate* delegate, bool swallows) {
    if (Handler* handler = find(delegate)) handler->swallows = swallows;
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return std::any_of(mHandlers.begin(), mHandlers.end(),
                       [delegate](const Handler& h) { return h.delegate == delegate; });
}

void TouchDispatcher::removeAllDelegates() {
    mHandlers.clear();
    mActive.clear();
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location) {
    switch (phase) {
    case TouchPhase::Began: touchBegan(id, location); break;
    case TouchPhase::Moved: touchMoved(id, location); break;
    case TouchPhase::Ended: touchEnded(id, location); break;
    case TouchPhase::Cancelled: touchCancelled(id); break;
    }
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (!mEnabled) return;
    // A second began for an id still in progress means the back end lost the end of the first.
    touchCancelled(id);
    RefPtr<Touch> touch = makeRef<Touch>(id, location);
    // The snapshot fixes who is asked for this event; handlers added meanwhile wait for the next.
    const std::vector<Handler> handlers = mHandlers;
    std::vector<Handler> claimers;
    for (const Handler& handler : handlers) {
        if (!isRegistered(handler)) continue;
        const RefPtr<Ref> keep = keepAlive(handler.delegate);
        if (!handler.delegate->onTouchBegan(touch.get())) continue;
        claimers.push_back(handler);
        if (handler.swallows) break;
    }
    if (!claimers.empty()) mActive.push_back({touch, std::move(claimers)});
}

bool TouchDispatcher::wheel(Vec2 location, Vec2 delta) {
    if (!mEnabled) return false;
    const std::vector<Handler> handlers = mHandlers;
    for (const Handler& handler : handlers) {
        if (!isRegistered(handler)) continue;
        const RefPtr<Ref> keep = keepAlive(handler.delegate);
        if (handler.delegate->onWheel(location, delta)) return true;
    }
    return false;
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    auto it = std::find_if(mActive.begin(), mActive.end(), [id](const ActiveTouch& a) { return a.touch->getId() == id; });
    if (it == mActive.end()) return;
    const RefPtr<Touch> touch = it->touch;
    const std::vector<Handler> claimers = it->claimers;
    touch->moveTo(location);
    callClaimers(claimers, [&touch](TouchDelegate* d) { d->onTouchMoved(touch.get()); });
}

void TouchDispatcher::touchEnded(int id, Vec2 location) { finish(id, location, false); }

void TouchDispatcher::touchCancelled(int id) { finish(id, {}, true); }

void TouchDispatcher::cancelAll() {
    std::vector<int> ids;
    for (const ActiveTouch& active : mActive) ids.push_back(active.touch->getId());
    for (int id : ids) touchCancelled(id);
}

void TouchDispatcher::finish(int id, Vec2 location, bool cancelled) {
    auto it = std::find_if(mActive.begin(), mActive.end(), [id](const ActiveTouch& a) { return a.touch->getId() == id; });
    if (it == mActive.end()) return;
    const ActiveTouch active = *it;
    mActive.erase(it);
    if (!cancelled) active.touch->moveTo(location);
    Touch* touch = active.touch.get();
    callClaimers(active.claimers, [touch, cancelled](TouchDelegate* d) {
        if (cancelled) {
            d->onTouchCancelled(touch);
        } else {
            d->onTouchEnded(touch);
        }
    });
}

template <class Call>
void TouchDispatcher::callClaimers(const std::vector<Handler>& claimers, Call call) const {
    for (const Handler& handler : claimers) {
        if (!isRegistered(handler)) continue;
        const RefPtr<Ref> keep = keepAlive(handler.delegate);
        call(handler.delegate);
    }
}

bool TouchDispatcher::isRegistered(const Handler& handler) const {
    return std::any_of(mHandlers.begin(), mHandlers.end(), [&handler](const Handler& h) {
        return h.delegate == handler.delegate && h.order == handler.order;
    });
}

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) {
    auto it = std::find_if(mHandlers.begin(), mHandlers.end(), [delegate](const Handler& h) { return h.delegate == delegate; });
    return it == mHandlers.end() ? nullptr : &*it;
}

void TouchDispatcher::sortHandlers() {
    std::sort(mHandlers.begin(), mHandlers.end(), [](const Handler& l, const Handler& r) {
        if (l.priority != r.priority) return l.priority < r.priority;
        // A layer registers before the layers inside it: the newest must act first, or a swallowing
        // panel would take every touch meant for the list or the card shown over it.
        return l.order > r.order;
    });
}

} // namespace engine
