// A parent for many sprites of one texture, drawn as one run.
//
// The renderers merge consecutive triangles of the same texture into one submission, so keeping
// the sprites of an atlas together under one parent is what makes them one draw call. The capacity
// is only a size hint: any number of children may be added.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstddef>
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Texture;

class SpriteBatchNode final : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Null when the image cannot be loaded.
    static SpriteBatchNode* create(const std::string& fileName, size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture* texture, size_t capacity = kDefaultCapacity);

    Texture* getTexture() const { return mTexture.get(); }
    size_t getCapacity() const { return mCapacity; }

    SpriteBatchNode(Texture* texture, size_t capacity);

private:
    RefPtr<Texture> mTexture;
    size_t mCapacity;
};

} // namespace engine
