// A layer that fills its whole rectangle with its colour and opacity (backgrounds, dimmers, fades).
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/core/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black: an invisible layer for touches or grouping.
    static LayerColor* create();
    // Covers the design area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

} // namespace engine
