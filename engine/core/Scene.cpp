/*
 * Builds autoreleased scenes that take their size from the director.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read only here, so the director needs its size before a scene is created.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
