/*
 * Loads atlas lists into a map from name to sprite frame and answers lookups from it. Both
 * addSpriteFramesWithFile overloads go through addFrames, which parses the list, picks the
 * texture's path, loads the texture and builds the frames in a local vector. The map is written
 * only after every frame has passed its bounds check, so a failed load leaves it as it was.
 */
#include "engine/render/SpriteFrameCache.h"

#include <memory>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/SingletonResets.h"
#include "engine/render/AtlasPlistReader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The holder outlives the cache in it, so resetInstance can empty it and the next getInstance fill
// it again.
std::unique_ptr<SpriteFrameCache>& instance() {
    static std::unique_ptr<SpriteFrameCache> cache;
    return cache;
}

// Atlas metadata names its texture relative to the list's own folder.
std::string besidePlist(const std::string& plistFile, const std::string& fileName) {
    auto slash = plistFile.find_last_of('/');
    // "ui/main.plist" with "main.png" gives "ui/main.png"; the slash is kept by the + 1.
    return slash == std::string::npos ? fileName : plistFile.substr(0, slash + 1) + fileName;
}

std::string withPngExtension(const std::string& plistFile) {
    auto slash = plistFile.find_last_of('/');
    auto dot = plistFile.find_last_of('.');
    // A dot counts only after the last slash: "v1.2/main" has no extension and becomes
    // "v1.2/main.png", not "v1.png".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plistFile.substr(0, dot) : plistFile) + ".png";
}

bool fitsTexture(const AtlasFrameInfo& frame, const Texture& texture) {
    // The rectangle's size is upright, so a turned frame swaps its sides. A 30 x 50 frame at x =
    // 90 in a texture 128 wide ends at 120 upright and fits, but at 140 when turned and does not.
    float wide = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    float high = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x >= 0 && frame.rect.origin.y >= 0 &&
           frame.rect.origin.x + wide <= static_cast<float>(texture.getPixelsWide()) &&
           frame.rect.origin.y + high <= static_cast<float>(texture.getPixelsHigh());
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance()) {
        instance().reset(new SpriteFrameCache());
        SingletonResets::add(&SpriteFrameCache::resetInstance);
    }
    return instance().get();
}

void SpriteFrameCache::resetInstance() { instance().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    return addFrames(plistFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile) {
    return addFrames(plistFile, &textureFile);
}

bool SpriteFrameCache::addFrames(const std::string& plistFile, const std::string* textureFile) {
    auto xml = FileUtils::getInstance()->readFile(plistFile);
    if (!xml) return false;
    auto atlas = AtlasPlistReader::read(*xml);
    if (!atlas) return false;

    std::string textureName;
    if (textureFile) {
        textureName = *textureFile;
    } else if (!atlas->textureFileName.empty()) {
        textureName = besidePlist(plistFile, atlas->textureFileName);
    } else {
        textureName = withPngExtension(plistFile);
    }
    Texture* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) return false;

    // Holds the new frames until all are checked; an early return drops them with the vector.
    std::vector<RefPtr<SpriteFrame>> frames;
    frames.reserve(atlas->frames.size());
    for (const auto& info : atlas->frames) {
        if (!fitsTexture(info, *texture)) return false;
        frames.emplace_back(SpriteFrame::create(texture, info.rect, info.rotated, info.offset, info.originalSize));
    }
    // Both lists have the same order and length, so index i pairs a name with its frame. When a
    // name occurs twice, the later frame wins, also over one from an earlier atlas.
    for (size_t i = 0; i < frames.size(); ++i) mFrames[atlas->frames[i].name] = frames[i];
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame makes no entry and leaves an existing one alone.
    if (frame) mFrames[name].reset(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = mFrames.find(name);
    // The map keeps its own reference, so a caller that needs the frame after its removal or
    // replacement must hold one too, as Sprite does in mFrame.
    return found == mFrames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { mFrames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { mFrames.clear(); }

} // namespace engine
