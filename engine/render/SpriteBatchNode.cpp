/*
 * Creates a parent node that holds a texture and a capacity hint; nothing here limits the children
 * or checks their texture.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode(Texture* texture, size_t capacity) : mTexture(texture), mCapacity(capacity) {}

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, size_t capacity) {
    // A failed load passes null on, and createWithTexture returns null for it.
    return createWithTexture(TextureCache::getInstance()->addImage(fileName), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, size_t capacity) {
    return texture ? createAutoreleased<SpriteBatchNode>(texture, capacity) : nullptr;
}

} // namespace engine
