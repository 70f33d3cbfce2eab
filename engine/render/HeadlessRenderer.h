// A renderer that draws nothing and only counts: what headless runs attach to the director, so the
// whole drawing path runs (and can be checked) at almost no cost.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstddef>

#include "engine/core/Renderer.h"

namespace engine {

class HeadlessRenderer final : public Renderer {
public:
    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                       size_t indexCount) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    float contentScale() const override { return mContentScale; }
    // Pretends to be an output of that many pixels per point (labels rasterise at it).
    void setContentScale(float scale) { mContentScale = scale; }

    // Counters since the last reset.
    void resetCounters();
    size_t getDrawCalls() const { return mDrawCalls; }
    size_t getVertexCount() const { return mVertices; }
    size_t getTriangleCount() const { return mTriangles; }
    // Runs of consecutive calls with one texture: what a drawing renderer would submit (clips aside).
    size_t getRunCount() const { return mRuns; }
    size_t getClipDepth() const { return mClipDepth; }

private:
    float mContentScale = 1;
    size_t mDrawCalls = 0;
    size_t mVertices = 0;
    size_t mTriangles = 0;
    size_t mRuns = 0;
    size_t mClipDepth = 0;
    const Texture* mLastTexture = nullptr;
    bool mRunOpen = false;
};

} // namespace engine
