// The root of a node tree that the director runs. It covers the whole design area and is placed by
// its lower-left corner, so its children use design coordinates directly.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
