// Freezing a figure or a coin on the floor: its walk and its steps, balloons and sparkles run on
// nodes below it, so the pause has to reach the whole subtree.
#pragma once

#include "engine/core/Node.h"

class CTreePause final {
public:
    CTreePause() = delete;

    static void setPaused(engine::Node* node, bool paused) {
        if (!node) return;
        if (paused) {
            node->pauseSchedulerAndActions();
        } else {
            node->resumeSchedulerAndActions();
        }
        for (const auto& child : node->getChildren()) setPaused(child.get(), paused);
    }
};
