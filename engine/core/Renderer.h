// What a node tree draws into. The render module implements it (SDL2 window, software surface, or a
// counter for headless runs); the core only sees this interface.
//
// Every drawable reduces to textured, coloured triangles in design points. Consecutive triangles of
// the same texture are merged by the renderer into one submission, which is what makes batch nodes
// and plain sprites of one atlas cheap.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;    // design points, world space
    Color4B color;    // modulates the texel; premultiplied by nothing
    Vec2 texCoord;    // 0..1 over the texture
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // texture may be null: the triangles are filled with their vertex colours.
    // indices may be null: vertices are taken three at a time.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                               const int* indices, size_t indexCount) = 0;

    // Corners top-left, top-right, bottom-left, bottom-right, split along the top-left to
    // bottom-right diagonal into two triangles.
    static constexpr std::array<int, 6> kQuadIndices{0, 1, 3, 0, 3, 2};

    // The two triangles of kQuadIndices over the corners: most of a frame is made of these, so a
    // renderer may take them without the general call's index checks.
    virtual void drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners) {
        drawTriangles(texture, corners.data(), corners.size(), kQuadIndices.data(), kQuadIndices.size());
    }

    // The same for corners in node space, mapped to the world by `toWorld` and all tinted `color`
    // (their own colours are not used): what a sprite draws. A renderer may map the corners straight
    // to its output rather than through world space first.
    virtual void drawPlacedQuad(const Texture* texture, const std::array<Vertex, 4>& corners,
                                const AffineTransform& toWorld, Color4B color) {
        std::array<Vertex, 4> placed;
        for (size_t i = 0; i < corners.size(); ++i) {
            placed[i] = {toWorld.apply(corners[i].position), color, corners[i].texCoord};
        }
        drawQuad(texture, placed);
    }

    // Clipping in world design points (scroll views). Nested clips intersect.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;

    // Pixels per design point in the current output; labels rasterise their text at this scale.
    virtual float contentScale() const { return 1.0f; }
};

} // namespace engine
