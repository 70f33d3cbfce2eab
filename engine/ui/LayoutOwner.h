// The object a layout file is read for: it receives the named nodes and supplies the named handlers.
//
// The reader hands every entry that has a "memberName" to onAssignMember and asks onResolveHandler
// for every "selector". `target` is the object the entry is bound to (the nearest node of a custom
// class around it, or the owner given to the reader). Names the owner does not know are simply
// refused (false / an empty handler); that is not an error. When the whole tree is built, every
// owner involved gets onLayoutLoaded once, inner custom classes before outer ones.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/ui/ControlHandler.h"

namespace engine {

class Node;
class Ref;

using LayoutHandler = ControlHandler;

class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;
    // True when the name was one of the owner's members (whether or not the node suited it).
    virtual bool onAssignMember(Ref* target, const char* name, Node* node);
    virtual LayoutHandler onResolveHandler(Ref* target, const char* name);
    virtual void onLayoutLoaded();
};

} // namespace engine
