// Reads the frame list of a texture atlas written as an XML property list (formats 1, 2 and 3 of
// the usual packer layout: a top dictionary with "frames" and "metadata").
//
// The reader only parses; it knows nothing about textures. Anything it does not understand makes the
// whole file invalid, so a damaged atlas adds no half-read frames.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct AtlasFrameInfo {
    std::string name;
    Rect rect;          // texels, origin top-left, upright size
    bool rotated = false;
    Vec2 offset;        // y up
    Size originalSize;
};

struct AtlasDescription {
    // From the metadata; empty when the file names no texture.
    std::string textureFileName;
    std::vector<AtlasFrameInfo> frames;
};

class AtlasPlistReader final {
public:
    static std::optional<AtlasDescription> read(const std::string& xml);
};

} // namespace engine
