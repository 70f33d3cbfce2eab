// Draws into an image in memory through SDL's software renderer: screenshots and pixel tests
// without any display (it works with SDL_VIDEODRIVER=dummy).
//
// The image is the design size times the scale; drawing is the same as for a window (SdlRenderer).
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Renderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

class SoftwareRenderer final : public Renderer {
public:
    SoftwareRenderer(const Size& designSize, float scale);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // False when SDL could not make the image or its renderer; then nothing is drawn.
    bool isValid() const { return mDrawer != nullptr; }

    void beginFrame(Color4B clearColor);
    void endFrame();

    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                       size_t indexCount) override;
    void drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners) override;
    void drawPlacedQuad(const Texture* texture, const std::array<Vertex, 4>& corners, const AffineTransform& toWorld,
                        Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    float contentScale() const override;

    int getPixelsWide() const;
    int getPixelsHigh() const;
    // The pixel at column x, row y counted from the top (image order); transparent black outside.
    Color4B getPixel(int x, int y) const;
    // Writes the image as PNG, atomically through FileUtils. False on any failure.
    bool savePNG(const std::string& path) const;
    const SdlRenderer* getSdlRenderer() const { return mDrawer.get(); }

private:
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderer> mDrawer;
};

} // namespace engine
