/*
 * Builds a screen-sized coloured layer with three empty nodes on it and claims touches as they
 * begin.
 */
#include "widgets/CTabPageLayer.h"

#include "frame/CUtility.h"

namespace {
const engine::Color4B kPageColor(239, 254, 227, 255);
} // namespace

bool CTabPageLayer::init() {
    if (!initWithColor(kPageColor, ScreenWidth(), ScreenHeight())) return false;
    // The planes are added without a z-order, so this array's order stacks them back to front.
    engine::Node** planes[] = {&mpBackNode, &mpMiddleNode, &mpFrontNode};
    for (engine::Node** plane : planes) {
        *plane = engine::Node::create();
        addChild(*plane);
    }
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool CTabPageLayer::onTouchBegan(engine::Touch*) { return true; }
