// Draws into an SDL_Renderer (a window, or a surface through the software renderer).
//
// Design points are mapped to pixels by a Viewport fitted to the output every frame. Consecutive
// triangles of the same texture are gathered into a run and handed to SDL_RenderGeometry; the run is
// flushed when the texture changes, when the clip changes and at the end of the frame. On a GPU
// renderer a long run goes in calls of a few dozen quads, which SDL joins into one draw again; on
// SDL's software renderer it goes in one call. Drawing is clipped to the design picture, so the bars
// stay the clear colour.
//
// The SDL_Renderer is not owned; it must outlive this object.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewport.h"

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // Asks for the GL framebuffer a flat picture needs, colour only: with SDL's default depth buffer
    // a software GL stack (Mesa's llvmpipe) spends a fifth to a third more CPU on the same frame.
    // Called after SDL's video is up and before the window (or its GL renderer) is made.
    static void requestFlatFramebuffer();

    SdlRenderer(SDL_Renderer* renderer, const Size& designSize, bool integerScale = false);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the whole output (bars included) and fits the viewport to the output's current size.
    void beginFrame(Color4B clearColor);
    // Submits what is pending; presents when asked (windows), not for surfaces.
    void endFrame(bool present = false);

    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                       size_t indexCount) override;
    void drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners) override;
    void drawPlacedQuad(const Texture* texture, const std::array<Vertex, 4>& corners, const AffineTransform& toWorld,
                        Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    float contentScale() const override { return mViewport.scale; }

    const Viewport& getViewport() const { return mViewport; }
    void setDesignSize(const Size& designSize) { mDesignSize = designSize; }
    void setIntegerScale(bool integerScale) { mIntegerScale = integerScale; }
    SDL_Renderer* getSdlRenderer() const { return mRenderer; }
    // For a renderer that keeps its textures' copies as long as they live (a window's): the pixels
    // of a picture read from a file are let go once uploaded.
    void letPixelsGoOnUpload() { mUpload = Texture::Upload::kLetPixelsGo; }
    // SDL_RenderGeometry calls since beginFrame (GPU renderers: long runs count once per part).
    size_t getSubmissionCount() const { return mSubmissions; }

private:
    void flush();
    void applyClip();
    // Flushes when the texture changes; false when nothing may be drawn now.
    bool joinRun(const Texture* texture) {
        // A run that holds vertices was opened under the clip still in force (a clip change ends it).
        return (mRunCount != 0 && texture == mRunTexture) || openRun(texture);
    }
    bool openRun(const Texture* texture);
    // Room for `count` more vertices at the end of the run.
    SDL_Vertex* appendVertices(size_t count) {
        if (mRunCount + count > mChunkVertices && mRunCount != 0) flush();
        const size_t start = mRunCount;
        mRunCount += count;
        if (mRunCount > mVertices.size()) growVertices();
        return mVertices.data() + start;
    }
    void growVertices();
    // The two triangles of kQuadIndices over corners already in pixels.
    void appendQuad(const std::array<SDL_Vertex, 4>& pixels);

    SDL_Renderer* mRenderer;
    Size mDesignSize;
    bool mIntegerScale;
    Texture::Upload mUpload = Texture::Upload::kKeepPixels;
    Viewport mViewport;
    int mOutputWide = 0;
    int mOutputHigh = 0;

    const Texture* mRunTexture = nullptr;
    SDL_Texture* mRunSdlTexture = nullptr;
    // The run's triangles, three vertices each, in pixels: the first mRunCount of mVertices. The
    // storage only grows, so appending never clears vertices that are about to be overwritten.
    std::vector<SDL_Vertex> mVertices;
    size_t mRunCount = 0;
    // The most vertices handed to SDL in one call. Small enough for the run to stay in the
    // processor's cache between being written here and being copied by SDL; SDL's GPU renderers join
    // consecutive calls of one texture into one draw anyway. SDL's software renderer takes each call
    // apart into rectangles pair by pair, so for it a run stays whole and its pictures do not depend
    // on where a run would be cut.
    size_t mChunkVertices;
    // Pixel rectangles; the first is the whole picture.
    std::vector<SDL_Rect> mClips;
    size_t mSubmissions = 0;
};

} // namespace engine
