// A picture being drawn: a plain RGBA pixel grid with the handful of operations pixel art needs
// (plot, rectangles, copy with transparency, mirror, outline) and PNG output through SDL_image.
#pragma once

#include "Rgba.h"

#include <string>
#include <vector>

namespace assetgen {

class Canvas final {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool empty() const { return mWidth == 0 || mHeight == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

    // Outside the canvas reads as clear and writes are dropped, so shapes may run over the edge.
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour);
    // Alpha-composites colour over the pixel.
    void blend(int x, int y, Rgba colour);
    void fillRect(int x, int y, int w, int h, Rgba colour);

    // Copies src with its top left corner at (x, y); clear source pixels leave the target alone.
    void draw(const Canvas& src, int x, int y);
    Canvas mirrored() const;
    Canvas cropped(int x, int y, int w, int h) const;
    // Every clear pixel touching an opaque one (4-neighbourhood) gets a dark version of that
    // neighbour's colour: a "selective" outline that keeps each part's hue.
    void addOutline(Rgba ink, float inkWeight);
    // True when some pixel in the rectangle is not clear.
    bool hasInk(int x, int y, int w, int h) const;

    const std::vector<Rgba>& pixels() const { return mPixels; }
    bool savePng(const std::string& path) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Rgba> mPixels;
};

} // namespace assetgen
