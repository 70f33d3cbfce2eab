// Reading the screen the way a person does: finding a button, a row or a coin by the name it
// carries (a layout's member name, or a node's name) or by a path of names and tags, and telling
// where its centre is and whether it can be seen at all.
//
// The scene tests, the scripted player and the tour find what they touch through this one class, so
// that they all aim at the same spots.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/core/Node.h"

class CScreenReader final {
public:
    CScreenReader() = delete;

    // A path of segments separated by "/", each a node name or a number (a tag), searched depth
    // first among all descendants of the node found so far, starting from the running scene. Null
    // when nothing matches or no scene runs.
    static engine::Node* find(const std::string& path);
    static engine::Node* findBelow(engine::Node* root, const std::string& path);
    // The first descendant of `root` that matches, depth first, a node before its children.
    static engine::Node* findMatching(engine::Node* root, const std::function<bool(const engine::Node&)>& matches);
    // The node's centre in design points.
    static engine::Vec2 centreOf(const engine::Node* node);
    // Running and visible with every parent, its centre inside every list it scrolls in: something a
    // finger could aim at. Never a node that is not there (null).
    static bool isShownOnScreen(const engine::Node* node);

    // The first node of the class below `root`, depth first: a button a layout gives no name.
    template <class T>
    static T* findOfClass(engine::Node* root) {
        if (!root) return nullptr;
        for (const auto& child : root->getChildren()) {
            if (auto* match = dynamic_cast<T*>(child.get())) return match;
            if (T* found = findOfClass<T>(child.get())) return found;
        }
        return nullptr;
    }
};
