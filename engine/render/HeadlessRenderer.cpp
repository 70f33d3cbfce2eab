/*
 * Tallies draw calls, vertices, triangles and texture runs. Any clip change closes the current
 * run, so the next call counts as a new one even with the same texture.
 */
#include "engine/render/HeadlessRenderer.h"

namespace engine {

void HeadlessRenderer::drawTriangles(const Texture* texture, const Vertex*, size_t vertexCount, const int* indices,
                                     size_t indexCount) {
    ++mDrawCalls;
    mVertices += vertexCount;
    mTriangles += (indices ? indexCount : vertexCount) / 3;
    if (!mRunOpen || texture != mLastTexture) ++mRuns;
    mRunOpen = true;
    mLastTexture = texture;
}

void HeadlessRenderer::pushClip(const Rect&) {
    ++mClipDepth;
    mRunOpen = false;
}

void HeadlessRenderer::popClip() {
    if (mClipDepth > 0) --mClipDepth;
    mRunOpen = false;
}

// The clip depth is kept, since it follows pushes that may still be open.
void HeadlessRenderer::resetCounters() {
    mDrawCalls = 0;
    mVertices = 0;
    mTriangles = 0;
    mRuns = 0;
    mRunOpen = false;
    mLastTexture = nullptr;
}

} // namespace engine
