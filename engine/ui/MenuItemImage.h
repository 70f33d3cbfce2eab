// A menu item whose images are pictures named by sprite frame (looked up in the frame cache first)
// or by image file. An empty or unknown name gives no image for that state.
#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

class Sprite;

class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal picture cannot be found.
    static MenuItemImage* create(const std::string& normal, const std::string& selected = "",
                                 const std::string& disabled = "", Callback callback = nullptr);

    // A sprite of the frame or file, or null.
    static Sprite* pictureNamed(const std::string& name);
};

} // namespace engine
