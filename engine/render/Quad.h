// A textured rectangle in node space: the unit sprites and nine-slice patches are drawn from.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <array>
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/Renderer.h"

namespace engine {

class Texture;

struct Quad {
    // Corners top-left, top-right, bottom-left, bottom-right.
    std::array<Vertex, 4> corners;
    // Whether the texels run turned against the corners (a rotated atlas frame).
    bool turned = false;

    // Split along the top-left to bottom-right diagonal (Renderer::kQuadIndices), SDL's software
    // renderer recognises a quad as a plain rectangle and copies it texel-exact and filtered instead
    // of through its coarser triangle path. That copy assumes the texels run along the corners, so a
    // quad whose texels are turned on the screen is drawn as four triangles around its centre, which
    // no renderer can take for a rectangle.
    static constexpr std::array<int, 12> kFanIndices{0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};

    // The part `texels` of the texture (origin top-left, upright size; turned 90 degrees clockwise
    // in the texture when rotated) stretched over `local` (y up). Flips mirror the picture inside
    // `local`. Colours are white; texture coordinates stay inside the texture.
    static Quad make(const Texture& texture, const Rect& texels, bool rotated, const Rect& local,
                     bool flipX = false, bool flipY = false);

    // The texels of an upright sub-rectangle (origin top-left) of a frame's rectangle.
    static Rect subRect(const Rect& frameTexels, bool rotated, const Rect& uprightPart);

    // Draws the quad alone, mapped to world space and tinted.
    void draw(Renderer& renderer, const Texture* texture, const AffineTransform& toWorld, Color4B color) const;

    // Appends the corners mapped to world space and tinted, with their indices.
    void appendTo(const AffineTransform& toWorld, Color4B color, std::vector<Vertex>& vertices,
                  std::vector<int>& indices) const;
};

} // namespace engine
