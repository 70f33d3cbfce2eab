// One picture inside a texture: the rectangle it occupies, whether the atlas packer turned it, and
// how it sits in the picture it was cut from (packers trim transparent borders away).
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

class SpriteFrame final : public Ref {
public:
    // rect: texels of the texture, origin at its top-left, size as the picture stands upright (a
    // rotated frame covers rect.size.height x rect.size.width texels, turned 90 degrees clockwise).
    // offset: centre of the trimmed picture minus centre of the original, y up.
    // originalSize: the untrimmed picture, which becomes a sprite's content size.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // An untrimmed, unturned frame over rect.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return mTexture.get(); }
    const Rect& getRect() const { return mRect; }
    bool isRotated() const { return mRotated; }
    const Vec2& getOffset() const { return mOffset; }
    const Size& getOriginalSize() const { return mOriginalSize; }

private:
    SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    RefPtr<Texture> mTexture;
    Rect mRect;
    bool mRotated;
    Vec2 mOffset;
    Size mOriginalSize;
};

} // namespace engine
