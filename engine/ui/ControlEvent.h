// What happened to a control, passed to its handlers. Values are bits so that one handler can be
// registered for several events at once.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstdint>

namespace engine {

enum class ControlEvent : uint32_t {
    None = 0,
    TouchDown = 1u << 0,        // a touch began inside the control
    DragInside = 1u << 1,       // the touch moved and stays inside
    DragOutside = 1u << 2,      // the touch moved and stays outside
    DragEnter = 1u << 3,        // the touch came back inside
    DragExit = 1u << 4,         // the touch left the control
    TouchUpInside = 1u << 5,    // released inside: the usual "pressed"
    TouchUpOutside = 1u << 6,   // released outside
    TouchCancel = 1u << 7,      // the system took the touch away
    ValueChanged = 1u << 8,     // the text of an input box changed
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// True when the two sets share an event.
constexpr bool intersects(ControlEvent a, ControlEvent b) {
    return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0;
}

} // namespace engine
