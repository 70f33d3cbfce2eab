// The callback of a pressed control or menu item: the node that was touched and what happened.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <functional>

#include "engine/ui/ControlEvent.h"

namespace engine {

class Node;

using ControlHandler = std::function<void(Node* sender, ControlEvent event)>;

// A handler that calls object->method(sender, event). The object is not retained: handlers are held
// by nodes that the object owns (its own buttons), which die with it.
template <class T>
ControlHandler bindHandler(T* object, void (T::*method)(Node*, ControlEvent)) {
    return [object, method](Node* sender, ControlEvent event) { (object->*method)(sender, event); };
}

} // namespace engine
