// Finding nodes on screen the way a player's eye does: by a path of names and tags, by class, and
// whether a node can be seen at all. Shared by the tour and the scene tests.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class CNodeFinder final {
public:
    CNodeFinder() = delete;

    // Segments separated by "/", each a node name or a number (a tag), searched depth first among
    // all descendants of the node found so far. Null when nothing matches or `root` is null.
    static engine::Node* find(engine::Node* root, const std::string& path);
    // The first descendant that matches, depth first, a node before its children.
    static engine::Node* findBelow(engine::Node* root, const std::function<bool(const engine::Node&)>& matches);
    // Running, and it and every parent visible.
    static bool isShownOnScreen(const engine::Node* node);
    // The node's centre in design points.
    static engine::Vec2 centreOf(const engine::Node* node);
};
