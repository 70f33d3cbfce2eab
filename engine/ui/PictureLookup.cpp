/*
 * Resolves a picture name to a sprite frame, trying the frame cache first and asking for a texture
 * only when that fails.
 */
#include "engine/ui/PictureLookup.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* PictureLookup::frameNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return frame;
    Texture* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    // A 64 by 32 texture gives the frame (0, 0, 64, 32).
    return SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

} // namespace engine
