/*
 * Holds up to three image nodes as children and shows at most one: the setters go through
 * replaceImage(), and a new image, a press, a release or an enabling change ends in
 * updateImages(), which picks the visible one.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    auto* item = createAutoreleased<MenuItemSprite>();
    if (!item) return nullptr;
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

bool MenuItemSprite::init() {
    if (!MenuItem::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    if (slot) removeChild(slot.get(), true);
    slot.reset(image);
    if (image) {
        // The slot already holds the node, so it survives leaving an earlier parent; cleanup is
        // skipped because the node stays in use.
        image->removeFromParent(false);
        image->setAnchorPoint({0, 0});
        image->setPosition({0, 0});
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(mNormal, image);
    // Clearing the normal image keeps the previous size.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(mSelected, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(mDisabled, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::updateImages() {
    Node* shown = mNormal.get();
    // Being disabled outranks being pressed: a pressed item that is disabled without a disabled
    // image shows the normal one.
    if (!isEnabled() && mDisabled) {
        shown = mDisabled.get();
    } else if (isEnabled() && isSelected() && mSelected) {
        shown = mSelected.get();
    }
    for (Node* image : {mNormal.get(), mSelected.get(), mDisabled.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

} // namespace engine
