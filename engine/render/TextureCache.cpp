/*
 * Looks textures up by resolved path and loads a file's bytes into a new Texture on a miss. The
 * single cache is built on demand, and the map's references keep its textures alive until they are
 * removed or the cache is reset.
 */
#include "engine/render/TextureCache.h"

#include <memory>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/SingletonResets.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
std::unique_ptr<TextureCache>& instance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
} // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance()) {
        instance().reset(new TextureCache());
        // Registered on each creation, so a cache built again after a reset is covered too.
        SingletonResets::add(&TextureCache::resetInstance);
    }
    return instance().get();
}

void TextureCache::resetInstance() { instance().reset(); }

std::string TextureCache::keyFor(const std::string& fileName) const {
    return FileUtils::getInstance()->fullPathForFilename(fileName);
}

Texture* TextureCache::addImage(const std::string& fileName) {
    std::string key = keyFor(fileName);
    // No entry is ever stored under an empty key, so a name that resolves to nothing ends here.
    if (key.empty()) return nullptr;
    auto found = mTextures.find(key);
    if (found != mTextures.end()) return found->second.get();
    auto bytes = FileUtils::getInstance()->readFile(key);
    if (!bytes) return nullptr;
    Texture* texture = Texture::createWithImageData(std::move(*bytes));
    // Failures are not cached: the next request for the same name reads the file again.
    if (!texture) return nullptr;
    mTextures.emplace(key, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& fileName) const {
    std::string key = keyFor(fileName);
    auto found = mTextures.find(key);
    return found == mTextures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& fileName) { mTextures.erase(keyFor(fileName)); }

void TextureCache::removeAllTextures() { mTextures.clear(); }

} // namespace engine
