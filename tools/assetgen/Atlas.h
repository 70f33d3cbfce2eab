// One texture atlas: named frames packed into a PNG and described by a property list in the
// format the engine's frame cache reads (format 2, unrotated, untrimmed frames).
#pragma once

#include "Canvas.h"
#include "FramePacker.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

class Atlas final {
public:
    explicit Atlas(std::string baseName) : mBaseName(std::move(baseName)) {}

    const std::string& baseName() const { return mBaseName; }
    // False (with a message) when the name is taken: every frame name is unique across atlases,
    // which the caller checks through contains() on the others.
    bool add(const std::string& name, const Canvas& canvas);
    bool contains(const std::string& name) const { return mFrames.contains(name); }
    const std::map<std::string, Canvas>& frames() const { return mFrames; }

    // Packs and writes <dir>/<base>.png and <dir>/<base>.plist.
    bool write(const std::string& directory) const;

    static std::string plistText(const std::vector<PackedRect>& rects, const std::string& textureName,
                                 int width, int height);

private:
    std::string mBaseName;
    std::map<std::string, Canvas> mFrames;
};

} // namespace assetgen
