/*
 * Builds textured quads in node space and hands them to a renderer, alone or as part of a batch.
 * make() fixes corner positions and texture coordinates, and subRect() finds the texels for a part
 * of a frame. draw() and appendTo() apply the world transform and colour, then choose between two
 * triangles and a fan of four. Both depend on the order of the corners, which the index tables
 * refer to.
 */
#include "engine/render/Quad.h"

#include <algorithm>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

Quad Quad::make(const Texture& texture, const Rect& texels, bool rotated, const Rect& local, bool flipX,
                bool flipY) {
    float wide = static_cast<float>(texture.getPixelsWide());
    float high = static_cast<float>(texture.getPixelsHigh());
    // The size in texels is the upright one, so a turned region swaps its spans: a 30 x 10 picture
    // takes up 10 x 30 in the texture.
    float spanX = rotated ? texels.size.height : texels.size.width;
    float spanY = rotated ? texels.size.width : texels.size.height;
    auto u = [wide](float x) { return std::clamp(x / wide, 0.0f, 1.0f); };
    auto v = [high](float y) { return std::clamp(y / high, 0.0f, 1.0f); };
    float left = u(texels.origin.x);
    float right = u(texels.origin.x + spanX);
    float top = v(texels.origin.y);
    float bottom = v(texels.origin.y + spanY);

    Quad quad;
    quad.turned = rotated;
    auto& [tl, tr, bl, br] = quad.corners;
    tl.position = {local.getMinX(), local.getMaxY()};
    tr.position = {local.getMaxX(), local.getMaxY()};
    bl.position = {local.getMinX(), local.getMinY()};
    br.position = {local.getMaxX(), local.getMinY()};
    // When turned, the picture's x runs down the texture and its downward direction runs from
    // right to left, so flipX has to swap the v values and flipY the u values.
    if (rotated) {
        // Turned clockwise: the picture's left edge lies along the region's top edge.
        if (flipX) std::swap(top, bottom);
        if (flipY) std::swap(left, right);
        tl.texCoord = {right, top};
        tr.texCoord = {right, bottom};
        bl.texCoord = {left, top};
        br.texCoord = {left, bottom};
    } else {
        if (flipX) std::swap(left, right);
        if (flipY) std::swap(top, bottom);
        tl.texCoord = {left, top};
        tr.texCoord = {right, top};
        bl.texCoord = {left, bottom};
        br.texCoord = {right, bottom};
    }
    return quad;
}

Rect Quad::subRect(const Rect& frameTexels, bool rotated, const Rect& uprightPart) {
    if (!rotated) {
        return {frameTexels.origin + uprightPart.origin, uprightPart.size};
    }
    // An upright point (x, y) sits at (height - y, x) inside the clockwise-turned region.
    float x = frameTexels.origin.x + frameTexels.size.height - uprightPart.getMaxY();
    // For a frame at (100, 50) of upright size 30 x 10, the part (5, 2, 8, 4) starts at x = 100 +
    // 10 - 6 = 104 and y = 55. Its size stays upright because make() does the swap.
    float y = frameTexels.origin.y + uprightPart.getMinX();
    return {x, y, uprightPart.size.width, uprightPart.size.height};
}

namespace {
// Turning by the transform (a quarter turn of the node) counts as much as turned texels.
bool needsFan(const Quad& quad, const AffineTransform& toWorld) {
    // Scaling and mirroring leave both terms at zero, so they keep the two-triangle form.
    return quad.turned || toWorld.b != 0 || toWorld.c != 0;
}
} // namespace

void Quad::draw(Renderer& renderer, const Texture* texture, const AffineTransform& toWorld, Color4B color) const {
    if (!needsFan(*this, toWorld)) {
        renderer.drawPlacedQuad(texture, corners, toWorld, color);
        return;
    }
    std::array<Vertex, 4> placed;
    for (size_t i = 0; i < corners.size(); ++i) {
        placed[i] = {toWorld.apply(corners[i].position), color, corners[i].texCoord};
    }
    // The fifth vertex is the midpoint of the top-left to bottom-right diagonal. Affine maps
    // preserve midpoints, so averaging the placed corners keeps the picture where two triangles
    // would put it.
    const std::array<Vertex, 5> fan{placed[0], placed[1], placed[2], placed[3],
                                    Vertex{(placed[0].position + placed[3].position) * 0.5f, color,
                                           (placed[0].texCoord + placed[3].texCoord) * 0.5f}};
    renderer.drawTriangles(texture, fan.data(), fan.size(), kFanIndices.data(), kFanIndices.size());
}

void Quad::appendTo(const AffineTransform& toWorld, Color4B color, std::vector<Vertex>& vertices,
                    std::vector<int>& indices) const {
    // Indices count from the vertices already in the batch: with 8 present, the corners become 8
    // to 11 and the centre of a fan 12.
    int base = static_cast<int>(vertices.size());
    for (const Vertex& corner : corners) {
        vertices.push_back({toWorld.apply(corner.position), color, corner.texCoord});
    }
    if (!needsFan(*this, toWorld)) {
        for (int index : Renderer::kQuadIndices) indices.push_back(base + index);
        return;
    }
    vertices.push_back({(vertices[base].position + vertices[base + 3].position) * 0.5f, color,
                        (corners[0].texCoord + corners[3].texCoord) * 0.5f});
    for (int index : kFanIndices) indices.push_back(base + index);
}

} // namespace engine
