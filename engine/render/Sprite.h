// A node that shows a picture: a sprite frame, or a rectangle of a texture.
//
// The content size is the untrimmed picture; a trimmed atlas frame is drawn at its offset inside it,
// so swapping frames of one animation never makes the figure jump. Colour and opacity (as
// displayed, with the parents' cascaded in) tint the picture. A sprite without a texture draws
// nothing.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Quad.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    static Sprite* create();
    // The whole image file (through the texture cache); null when it cannot be loaded.
    static Sprite* create(const std::string& fileName);
    // A rectangle of texels (origin top-left) of an image file.
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithFile(const std::string& fileName);

    // Shows another frame; the content size becomes the frame's original size. Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // By name; an unknown name leaves the sprite as it is.
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    // The frame shown, or null when the sprite was made from a texture rectangle.
    SpriteFrame* getSpriteFrame() const { return mFrame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == mFrame.get(); }

    // Shows a rectangle of the current texture, untrimmed; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return mRect; }
    bool isTextureRectRotated() const { return mRotated; }
    Texture* getTexture() const { return mTexture.get(); }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return mFlipX; }
    bool isFlipY() const { return mFlipY; }

    // The picture's corners in node space with their texture coordinates.
    const Quad& getQuad() const { return mQuad; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Sprite();

private:
    void setPicture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    void updateQuad();

    // What draw() reads, right after the node's own fields.
    RefPtr<Texture> mTexture;
    Quad mQuad{};
    // Read only when the picture changes.
    RefPtr<SpriteFrame> mFrame;
    Rect mRect;
    bool mRotated = false;
    bool mFlipX = false;
    bool mFlipY = false;
    Vec2 mOffset;
};

} // namespace engine
