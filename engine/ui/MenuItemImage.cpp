#include "engine/ui/MenuItemImage.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Sprite* MenuItemImage::pictureNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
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
