/*
 * Builds a menu item from picture names: each name is resolved to a sprite frame, wrapped in a
 * sprite and handed to the inherited image setters.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/render/Sprite.h"
#include "engine/ui/PictureLookup.h"

namespace engine {
namespace {

Sprite* pictureNamed(const std::string& name) {
    SpriteFrame* frame = PictureLookup::frameNamed(name);
    return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    // Looked up before the item is made, so a missing normal picture ends the call early; the
    // other two may be null.
    Sprite* normalPicture = pictureNamed(normal);
    if (!normalPicture) return nullptr;
    auto* item = createAutoreleased<MenuItemImage>();
    if (!item) return nullptr;
    item->setNormalImage(normalPicture);
    item->setSelectedImage(pictureNamed(selected));
    item->setDisabledImage(pictureNamed(disabled));
    item->setCallback(std::move(callback));
    return item;
}

} // namespace engine
