/*
 * Builds immutable, autoreleased descriptions of a picture within a texture, refusing a null
 * texture so that a frame from create has one.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : mTexture(texture), mRect(rect), mRotated(rotated), mOffset(offset), mOriginalSize(originalSize) {}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    // With no offset and an original size equal to the rectangle, Sprite computes zero margins.
    return create(texture, rect, false, {}, rect.size);
}

} // namespace engine
