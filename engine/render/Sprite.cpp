/*
 * Turns a sprite frame or a texture rectangle into a textured quad in node space and hands that
 * quad to the renderer. Every way of giving the sprite a picture ends in setPicture, which stores
 * texture, rectangle, turn and offset together and then has updateQuad rebuild the corners. The
 * flip setters rebuild them from the same stored fields. Since draw only reads the finished quad,
 * a change to those fields shows only once updateQuad has run.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
Rect wholeTexture(const Texture& texture) { return {{}, texture.getContentSize()}; }
} // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return texture ? createWithTexture(texture, wholeTexture(*texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithTexture, texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    // An unknown name yields a null frame here, which initWithSpriteFrame turns down.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture || !Node::init()) return false;
    mFrame = nullptr;
    setPicture(texture, rect, false, {}, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Node::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    return texture && initWithTexture(texture, wholeTexture(*texture));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    mFrame.reset(frame);
    setPicture(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void Sprite::setTextureRect(const Rect& rect) {
    if (!mTexture) return;
    // A bare rectangle is not a frame: from here getSpriteFrame gives null, even if the rectangle
    // equals the old frame's.
    mFrame = nullptr;
    setPicture(mTexture.get(), rect, false, {}, rect.size);
}

void Sprite::setPicture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                        const Size& originalSize) {
    mTexture.reset(texture);
    mRect = rect;
    mRotated = rotated;
    mOffset = offset;
    // Must come before updateQuad, which centres the picture in the content size.
    setContentSize(originalSize);
    updateQuad();
}

void Sprite::setFlipX(bool flip) {
    // An unchanged flip skips both the rebuild and notePictureChange.
    if (flip == mFlipX) return;
    mFlipX = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    if (flip == mFlipY) return;
    mFlipY = flip;
    updateQuad();
}

void Sprite::updateQuad() {
    // Stands before the texture check, so it runs for a sprite without a texture too.
    notePictureChange();
    if (!mTexture) return;
    // With content 100 x 80, a trimmed rectangle of 60 x 40 and offset (10, 5), the quad's origin
    // is (20 + 10, 20 + 5) = (30, 25). Flipped in x it is (20 - 10, 25) = (10, 25).
    const Size& content = getContentSize();
    // A flip mirrors the trimmed picture inside the untrimmed box, so its offset mirrors too.
    float x = (content.width - mRect.size.width) / 2 + (mFlipX ? -mOffset.x : mOffset.x);
    float y = (content.height - mRect.size.height) / 2 + (mFlipY ? -mOffset.y : mOffset.y);
    mQuad = Quad::make(*mTexture, mRect, mRotated, Rect({x, y}, mRect.size), mFlipX, mFlipY);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!mTexture) return;
    // Colour and opacity are read at each draw and are not part of the quad, so changing them
    // needs no updateQuad.
    mQuad.draw(renderer, mTexture.get(), nodeToWorld, Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace engine
