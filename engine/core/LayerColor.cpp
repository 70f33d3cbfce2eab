/*
 * Draws a layer's rectangle as two untextured triangles in one flat colour. The colour given at
 * creation is split into the node's colour and opacity, and draw() joins their displayed values
 * again each frame, so later changes to either show at once.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>(&LayerColor::initWithColor, color, width, height);
}

bool LayerColor::init() {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The base is named outright because a virtual init() call would lead back here without end.
    // It also sets the size to the design area, so the given size must be set after it.
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    // Nothing to see; skipping keeps invisible touch layers out of the renderer's batches.
    if (opacity == 0) return;
    const Color4B color(getDisplayedColor(), opacity);
    const Size& size = getContentSize();
    const Vertex vertices[] = {
        {nodeToWorld.apply({0, 0}), color, {0, 0}},
        {nodeToWorld.apply({size.width, 0}), color, {1, 0}},
        {nodeToWorld.apply({0, size.height}), color, {0, 1}},
        {nodeToWorld.apply({size.width, size.height}), color, {1, 1}},
    };
    // The triangles 0-1-2 and 1-3-2 share the diagonal from lower right to upper left, and four
    // corners serve six indices.
    static constexpr int kIndices[] = {0, 1, 2, 1, 3, 2};
    renderer.drawTriangles(nullptr, vertices, 4, kIndices, 6);
}

} // namespace engine
