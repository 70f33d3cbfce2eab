// Every sprite frame known by name: the frames of the atlases loaded so far and any added by hand.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;
class Texture;

class SpriteFrameCache final {
public:
    static SpriteFrameCache* getInstance();
    // Forgets every frame. Tests only.
    static void resetInstance();

    // Adds the frames of an atlas property list. The texture is the one its metadata names (beside
    // the list), else the list's name with ".png". False, with nothing added, when the list or its
    // texture cannot be read, the list is malformed, or a frame lies outside the texture.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // The same with the texture file given by the caller.
    bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
    // A frame added under a name replaces any earlier frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool addFrames(const std::string& plistFile, const std::string* textureFile);

    std::map<std::string, RefPtr<SpriteFrame>> mFrames;
};

} // namespace engine
