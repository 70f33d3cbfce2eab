// Textures loaded from image files, shared by name so that every sprite of an atlas uses one copy.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Texture;

class TextureCache final {
public:
    static TextureCache* getInstance();
    // Drops every cached texture (sprites still holding one keep it alive). Tests only.
    static void resetInstance();

    // The texture of an image file found through FileUtils, loaded on first request; null when the
    // file is missing or cannot be decoded.
    Texture* addImage(const std::string& fileName);
    // The cached texture of that file, or null when it was never loaded.
    Texture* getTextureForKey(const std::string& fileName) const;
    void removeTextureForKey(const std::string& fileName);
    void removeAllTextures();

private:
    TextureCache() = default;
    // Keyed by the resolved path, so "a.png" and its full path name one texture.
    std::string keyFor(const std::string& fileName) const;

    std::map<std::string, RefPtr<Texture>> mTextures;
};

} // namespace engine
