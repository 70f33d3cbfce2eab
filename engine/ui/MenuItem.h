// An entry of a Menu: a node that is selected while a finger rests on it and activated when the
// finger is lifted over it. Its rectangle (0, 0, content size) is what the finger must hit.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);

    void setCallback(Callback callback) { mCallback = std::move(callback); }
    // Calls target->method(this) when activated. The target is not retained.
    template <class T>
    void setTarget(T* target, void (T::*method)(Node*)) {
        mCallback = [target, method](Node* sender) { (target->*method)(sender); };
    }

    // Runs the callback when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return mSelected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }

private:
    Callback mCallback;
    bool mSelected = false;
    bool mEnabled = true;
};

} // namespace engine
