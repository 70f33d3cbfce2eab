// Hit tests shared by every widget that takes touches (menus, controls, scroll views, input boxes).
//
// A widget hidden by an invisible ancestor, or scrolled out of the window of a scroll view around
// it, must not react: buttons inside table cells that are clipped away would otherwise still be
// pressable through the frame around the list.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/base/Types.h"

namespace engine {

class Node;

class TouchTarget final {
public:
    // The node and all its ancestors are visible, and it is in the running scene.
    static bool isShown(const Node* node);
    // The world point lies inside the node's own rectangle (0, 0, content size) and inside the view
    // of every scroll view that contains the node.
    static bool hits(const Node* node, Vec2 worldPoint);
};

} // namespace engine
