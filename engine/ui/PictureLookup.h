// Pictures named in layout files and menu items: an atlas frame when the frame cache knows the
// name, else the whole image file of that name. Images are looked up in this one order everywhere,
// so a layout may move a picture into an atlas without being changed.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>

namespace engine {

class SpriteFrame;

class PictureLookup final {
public:
    // Null when neither a frame nor an image file has the name.
    static SpriteFrame* frameNamed(const std::string& name);
};

} // namespace engine
