#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

namespace {
SDL_Rect pixelRect(const Viewport& viewport, const Rect& world) {
    Vec2 topLeft = viewport.toPixels({world.getMinX(), world.getMaxY()});
    Vec2 bottomRight = viewport.toPixels({world.getMaxX(), world.getMinY()});
    int x0 = static_cast<int>(std::lround(topLeft.x));
    int y0 = static_cast<int>(std::lround(topLeft.y));
    int x1 = static_cast<int>(std::lround(bottomRight.x));
    int y1 = static_cast<int>(std::lround(bottomRight.y));
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

// 64 quads: 7.5 KB of vertices.
constexpr size_t kChunkVertices = 64 * Renderer::kQuadIndices.size();

size_t chunkVerticesFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
        return SIZE_MAX;
    }
    return kChunkVertices;
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Size& designSize, bool integerScale)
    : mRenderer(renderer), mDesignSize(designSize), mIntegerScale(integerScale),
      mChunkVertices(chunkVerticesFor(renderer)) {
    mViewport.design = designSize;
}

void SdlRenderer::requestFlatFramebuffer() {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

SdlRenderer::~SdlRenderer() {
    if (mRenderer) Texture::forgetRenderer(mRenderer);
}

void SdlRenderer::beginFrame(Color4B clearColor) {
    mRunTexture = nullptr;
    mRunSdlTexture = nullptr;
    mRunCount = 0;
    mSubmissions = 0;
    if (!mRenderer) return;
    SDL_GetRendererOutputSize(mRenderer, &mOutputWide, &mOutputHigh);
    mViewport = Viewport::fit(mDesignSize, mOutputWide, mOutputHigh, mIntegerScale);
    mClips.assign(1, pixelRect(mViewport, Rect({}, mDesignSize)));

    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(mRenderer);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    applyClip();
}

void SdlRenderer::endFrame(bool present) {
    flush();
    if (present && mRenderer) SDL_RenderPresent(mRenderer);
}

bool SdlRenderer::openRun(const Texture* texture) {
    if (!mRenderer || mClips.empty()) return false;
    const SDL_Rect& clip = mClips.back();
    if (clip.w <= 0 || clip.h <= 0) return false;
    flush();
    mRunTexture = texture;
    mRunSdlTexture = texture ? texture->textureForRenderer(mRenderer, mUpload) : nullptr;
    return !texture || mRunSdlTexture;
}

void SdlRenderer::growVertices() { mVertices.resize(std::max(mRunCount, 2 * mVertices.size())); }

namespace {
// Design points to the output's pixels. Taken out of the viewport by value: the vertices written
// are floats too, so through a member the compiler would reload it for every one.
struct PixelMapping {
    float scale;
    float left;
    float bottom;

    explicit PixelMapping(const Viewport& viewport)
        : scale(viewport.scale), left(viewport.left), bottom(viewport.top + viewport.design.height * viewport.scale) {}

    SDL_Vertex operator()(const Vertex& vertex) const { return (*this)(vertex.position, vertex.color, vertex.texCoord); }

    SDL_Vertex operator()(Vec2 world, Color4B color, Vec2 texCoord) const {
        return {{left + world.x * scale, bottom - world.y * scale}, {color.r, color.g, color.b, color.a},
                {texCoord.x, texCoord.y}};
    }
};
} // namespace

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                                const int* indices, size_t indexCount) {
    if (!vertices || vertexCount == 0 || !joinRun(texture)) return;
    // One bad index would make SDL reject the whole run, so a faulty call is dropped on its own.
    if (indices) {
        for (size_t i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertexCount) return;
        }
    }
    // SDL spells indexed triangles out vertex by vertex before drawing them anyway, and checks every
    // index again; handing it the triangles spelled out, in the same order, saves it both.
    const size_t count = indices ? indexCount - indexCount % 3 : vertexCount - vertexCount % 3;
    SDL_Vertex* out = appendVertices(count);
    const PixelMapping toPixels(mViewport);
    for (size_t i = 0; i < count; ++i) out[i] = toPixels(vertices[indices ? static_cast<size_t>(indices[i]) : i]);
}

void SdlRenderer::drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners) {
    if (!joinRun(texture)) return;
    const PixelMapping toPixels(mViewport);
    appendQuad({toPixels(corners[0]), toPixels(corners[1]), toPixels(corners[2]), toPixels(corners[3])});
}

void SdlRenderer::drawPlacedQuad(const Texture* texture, const std::array<Vertex, 4>& corners,
                                 const AffineTransform& toWorld, Color4B color) {
    if (!joinRun(texture)) return;
    const PixelMapping toPixels(mViewport);
    // Upright (no turn in the transform), x and y map on their own: half the arithmetic of the general
    // mapping and the same result, the cross terms it would add being zeros.
    const bool upright = toWorld.b == 0 && toWorld.c == 0;
    std::array<SDL_Vertex, 4> pixels;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 at = corners[i].position;
        const Vec2 world =
            upright ? Vec2(toWorld.a * at.x + toWorld.tx, toWorld.d * at.y + toWorld.ty) : toWorld.apply(at);
        pixels[i] = toPixels(world, color, corners[i].texCoord);
    }
    appendQuad(pixels);
}

void SdlRenderer::appendQuad(const std::array<SDL_Vertex, 4>& pixels) {
    SDL_Vertex* out = appendVertices(kQuadIndices.size());
    for (int index : kQuadIndices) *out++ = pixels[static_cast<size_t>(index)];
}

void SdlRenderer::flush() {
    if (mRunCount != 0) {
        SDL_RenderGeometry(mRenderer, mRunSdlTexture, mVertices.data(), static_cast<int>(mRunCount), nullptr, 0);
        ++mSubmissions;
    }
    mRunCount = 0;
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    if (mClips.empty()) return;
    flush();
    SDL_Rect wanted = pixelRect(mViewport, worldRect);
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&mClips.back(), &wanted, &inside)) inside = {0, 0, 0, 0};
    mClips.push_back(inside);
    applyClip();
}

void SdlRenderer::popClip() {
    if (mClips.size() <= 1) return;
    flush();
    mClips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    const SDL_Rect& clip = mClips.back();
    // A clip over the whole output cuts nothing, and without it the GPU skips its scissor test: the
    // usual case of a window whose size is a whole multiple of the design.
    if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= mOutputWide && clip.y + clip.h >= mOutputHigh) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    // An empty clip draws nothing (drawTriangles drops it); SDL would read it as no clip at all.
    if (clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(mRenderer, &clip);
}

} // namespace engine
