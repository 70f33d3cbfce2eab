/*
 * Draws into a surface in memory by passing the drawing calls on to an SdlRenderer over SDL's
 * software renderer. The surface, the renderer and the drawer are made in that order, each needing
 * the one before; if a step fails, the drawer stays null and drawing calls do nothing. Pixels are
 * complete for getPixel and savePNG only after endFrame, which submits the triangles still
 * gathered.
 */
#include "engine/render/SoftwareRenderer.h"

#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/render/ImageCodec.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(const Size& designSize, float scale) {
    // Rounded to the nearest pixel, halves away from zero: 101 points at scale 0.5 make 51 pixels.
    int wide = static_cast<int>(std::lround(designSize.width * scale));
    int high = static_cast<int>(std::lround(designSize.height * scale));
    if (wide <= 0 || high <= 0) return;
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, SDL_PIXELFORMAT_RGBA32);
    if (!mSurface) return;
    mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) return;
    mDrawer = std::make_unique<SdlRenderer>(mRenderer, designSize);
}

SoftwareRenderer::~SoftwareRenderer() {
    // The drawer gives its textures back while their renderer still exists.
    mDrawer.reset();
    // Before the surface, which the renderer draws into.
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
}

void SoftwareRenderer::beginFrame(Color4B clearColor) {
    if (mDrawer) mDrawer->beginFrame(clearColor);
}

void SoftwareRenderer::endFrame() {
    if (mDrawer) mDrawer->endFrame(false);
}

void SoftwareRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                                     const int* indices, size_t indexCount) {
    if (mDrawer) mDrawer->drawTriangles(texture, vertices, vertexCount, indices, indexCount);
}

void SoftwareRenderer::drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners) {
    if (mDrawer) mDrawer->drawQuad(texture, corners);
}

void SoftwareRenderer::drawPlacedQuad(const Texture* texture, const std::array<Vertex, 4>& corners,
                                      const AffineTransform& toWorld, Color4B color) {
    if (mDrawer) mDrawer->drawPlacedQuad(texture, corners, toWorld, color);
}

void SoftwareRenderer::pushClip(const Rect& worldRect) {
    if (mDrawer) mDrawer->pushClip(worldRect);
}

void SoftwareRenderer::popClip() {
    if (mDrawer) mDrawer->popClip();
}

float SoftwareRenderer::contentScale() const { return mDrawer ? mDrawer->contentScale() : 1.0f; }

// Depends on the surface alone, so the size is reported even when no renderer could be made for
// it.
int SoftwareRenderer::getPixelsWide() const { return mSurface ? mSurface->w : 0; }

int SoftwareRenderer::getPixelsHigh() const { return mSurface ? mSurface->h : 0; }

Color4B SoftwareRenderer::getPixel(int x, int y) const {
    // Outside the picture, or without a surface, the answer is transparent black.
    if (!mSurface || x < 0 || y < 0 || x >= mSurface->w || y >= mSurface->h) return {0, 0, 0, 0};
    // Rows are stepped in bytes by the pitch, which may be larger than four times the width.
    const auto* row = static_cast<const uint8_t*>(mSurface->pixels) + static_cast<size_t>(y) * mSurface->pitch;
    uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    Color4B color;
    // Decoding through the surface's format gives the right channels whatever the machine's byte
    // order.
    SDL_GetRGBA(pixel, mSurface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

bool SoftwareRenderer::savePNG(const std::string& path) const {
    if (!mSurface) return false;
    // Encoded in memory first, so a failed encoding leaves the file at `path` untouched.
    std::string png;
    if (!ImageCodec::encodePng(mSurface, png)) return false;
    return static_cast<bool>(FileUtils::getInstance()->writeFileAtomically(path, png));
}

} // namespace engine
