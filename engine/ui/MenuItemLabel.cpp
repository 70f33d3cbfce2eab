/*
 * Keeps one label node as the item's child, scales the item while it is pressed, and picks between
 * the label's own and the disabled colour whenever the label, the disabled colour or the enabled
 * state changes.
 */
#include "engine/ui/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = createAutoreleased<MenuItemLabel>();
    if (!item) return nullptr;
    item->setLabel(label);
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItemLabel::init() {
    if (!MenuItem::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (mLabel.get() == label) return;
    if (mLabel) removeChild(mLabel.get(), true);
    mLabel.reset(label);
    if (!label) return;
    // mLabel already holds the node, so leaving an old parent does not free it.
    label->removeFromParent(false);
    label->setAnchorPoint({0, 0});
    label->setPosition({0, 0});
    addChild(label);
    setContentSize(label->getContentSize());
    mLabelColor = label->getColor();
    updateColor();
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    mDisabledColor = color;
    updateColor();
}

void MenuItemLabel::selected() {
    if (isEnabled() && !isSelected()) {
        // Saved only on the first press, because a repeated call would store the enlarged scale
        // and releasing would not undo it: 0.5 becomes 0.6 and returns to 0.5.
        mScaleBeforePress = getScale();
        setScale(mScaleBeforePress * kPressedScale);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    if (isSelected()) setScale(mScaleBeforePress);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // The label may have been tinted since it was set; that tint is what enabling brings back.
    if (mLabel && isEnabled() && !enabled) mLabelColor = mLabel->getColor();
    MenuItem::setEnabled(enabled);
    updateColor();
}

void MenuItemLabel::updateColor() {
    if (mLabel) mLabel->setColor(isEnabled() ? mLabelColor : mDisabledColor);
}

} // namespace engine
