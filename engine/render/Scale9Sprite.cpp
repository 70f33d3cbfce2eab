/*
 * Slices a frame's picture into at most nine quads and draws them in one call. A new frame, new
 * cap insets or a new content size leads to updatePatches, which rebuilds the quads in node space
 * from the frame, the insets and the size together. Drawing only maps and tints the quads kept
 * from the last rebuild, so it does no slicing of its own.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Cuts one axis into cap, centre, cap: the source spans (in the picture) and the target spans.
struct Axis {
    std::array<float, 4> source;  // boundaries, from the left or the top
    std::array<float, 4> target;
};

// The start cap is served first, then the centre, and the end cap gets the rest, so oversized
// insets still give boundaries that never run backwards. With original 30, capStart 10, centre 10
// and size 100, the source is 0, 10, 20, 30 and the target 0, 10, 90, 100. `original` must not be
// negative, as std::clamp needs ordered bounds.
Axis splitAxis(float original, float capStart, float centre, float size) {
    float first = std::clamp(capStart, 0.0f, original);
    float middle = std::clamp(centre, 0.0f, original - first);
    float last = original - first - middle;
    Axis axis;
    axis.source = {0, first, first + middle, original};
    float caps = first + last;
    if (size >= caps) {
        axis.target = {0, first, size - last, size};
    } else {
        // Two caps of 10 in a size of 15 shrink by 0.75, giving the target 0, 7.5, 7.5, 15.
        // Without caps this branch is reached by a negative size, where the check avoids dividing
        // by zero.
        float shrink = caps > 0 ? size / caps : 0;
        axis.target = {0, first * shrink, first * shrink, size};
    }
    return axis;
}

// Maps a source interval [a, b] of span i onto the target span i.
struct Span {
    float sourceStart, sourceEnd, targetStart, targetEnd;
    // Linear: with source 10 to 20 and target 10 to 90, 15 maps to 50. An empty source span maps
    // to its target start instead of dividing by zero.
    float map(float s) const {
        float length = sourceEnd - sourceStart;
        return length > 0 ? targetStart + (s - sourceStart) * (targetEnd - targetStart) / length : targetStart;
    }
};

} // namespace

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) return nullptr;
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, {{}, texture->getContentSize()}), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>(&Scale9Sprite::initWithSpriteFrame, frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !Node::init()) return false;
    // Stored first, because setSpriteFrame builds the patches from it.
    mCapInsets = capInsets;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Read before the frame is replaced; afterwards mFrame would be set in every case and the
    // picture's own size would never be taken.
    bool sized = mFrame || getContentSize() != Size();
    mFrame.reset(frame);
    if (sized) {
        updatePatches();
    } else {
        // This rebuilds the patches as well.
        setContentSize(frame->getOriginalSize());
    }
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    mCapInsets = capInsets;
    updatePatches();
}

void Scale9Sprite::setContentSize(const Size& size) {
    // The size has to be stored first, since updatePatches reads it back.
    Node::setContentSize(size);
    updatePatches();
}

Size Scale9Sprite::getOriginalSize() const { return mFrame ? mFrame->getOriginalSize() : Size(); }

void Scale9Sprite::updatePatches() {
    notePictureChange();
    mPatches.clear();
    if (!mFrame) return;
    const Size original = mFrame->getOriginalSize();
    const Size size = getContentSize();
    Rect insets = mCapInsets;
    // Only the local copy is filled in, so mCapInsets stays zero and the thirds are worked out
    // afresh for a later frame of another size.
    if (insets == Rect()) insets = {original.width / 3, original.height / 3, original.width / 3, original.height / 3};
    Axis across = splitAxis(original.width, insets.origin.x, insets.size.width, size.width);
    Axis down = splitAxis(original.height, insets.origin.y, insets.size.height, size.height);

    // Where the trimmed texels sit inside the untrimmed picture (origin top-left).
    const Rect& texels = mFrame->getRect();
    // The offset runs from the centre of the untrimmed picture to the centre of the trimmed one, y
    // up, hence the minus for the top. With 100 untrimmed, 60 trimmed and an offset of 5 on both
    // axes, trimLeft is 25 and trimTop 15.
    const Vec2& offset = mFrame->getOffset();
    float trimLeft = (original.width - texels.size.width) / 2 + offset.x;
    float trimTop = (original.height - texels.size.height) / 2 - offset.y;

    for (size_t row = 0; row < 3; ++row) {
        Span v{down.source[row], down.source[row + 1], down.target[row], down.target[row + 1]};
        // Only the part of the span that has texels is kept; the trimmed margin yields no patch.
        // Spans with no target extent, such as a vanished centre, are skipped too.
        float top = std::max(v.sourceStart, trimTop);
        float bottom = std::min(v.sourceEnd, trimTop + texels.size.height);
        if (bottom <= top || v.targetEnd <= v.targetStart) continue;
        for (size_t column = 0; column < 3; ++column) {
            Span h{across.source[column], across.source[column + 1], across.target[column], across.target[column + 1]};
            float left = std::max(h.sourceStart, trimLeft);
            float right = std::min(h.sourceEnd, trimLeft + texels.size.width);
            if (right <= left || h.targetEnd <= h.targetStart) continue;
            // Relative to the trimmed texels, while left and top count from the untrimmed picture.
            Rect part(left - trimLeft, top - trimTop, right - left, bottom - top);
            // Node space grows upwards, the picture downwards.
            Rect local(h.map(left), size.height - v.map(bottom), h.map(right) - h.map(left), v.map(bottom) - v.map(top));
            mPatches.push_back(Quad::make(*mFrame->getTexture(), Quad::subRect(texels, mFrame->isRotated(), part),
                                          mFrame->isRotated(), local));
        }
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (mPatches.empty()) return;
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    mVertices.clear();
    mIndices.clear();
    for (const Quad& patch : mPatches) patch.appendTo(nodeToWorld, color, mVertices, mIndices);
    // mFrame is set here: updatePatches leaves the patches empty without one.
    renderer.drawTriangles(mFrame->getTexture(), mVertices.data(), mVertices.size(), mIndices.data(), mIndices.size());
}

} // namespace engine
