// The object a layout file is read for: it declares the members and handlers it binds (see
// LayoutBinder) and hears when the layout has loaded.
//
// `describeLayout` is asked once per read, after the whole tree is built and before anything is
// handed over; the reader checks the file against it and, only when the file passes, fills the
// declared slots, installs the handlers and calls onLayoutLoaded: inner custom classes before
// outer ones, the owner given to the reader last.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/ui/ControlHandler.h"
#include "engine/ui/LayoutBinder.h"

namespace engine {

using LayoutHandler = ControlHandler;

class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;
    virtual void describeLayout(LayoutBinder& binder) = 0;
    // Every declared member is in its slot.
    virtual void onLayoutLoaded();
};

} // namespace engine
