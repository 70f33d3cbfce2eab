// A menu item whose images are pictures named by sprite frame or image file (see PictureLookup).
// An empty or unknown name gives no image for that state.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal picture cannot be found.
    static MenuItemImage* create(const std::string& normal, const std::string& selected = "",
                                 const std::string& disabled = "", Callback callback = nullptr);
};

} // namespace engine
