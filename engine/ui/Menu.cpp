#include "engine/ui/Menu.h"

#include "engine/ui/TouchTarget.h"

namespace engine {

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Children are in draw order; the last drawn is on top and gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isEnabled() && TouchTarget::isShown(item) && TouchTarget::hits(item, worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (mTracking || !mEnabled || !TouchTarget::isShown(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    mSelected.reset(item);
    mTracking = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!mTracking) return;
    MenuItem* item = itemAt(touch->getLocation());
    if (item == mSelected.get()) return;
    if (mSelected) mSelected->unselected();
    mSelected.reset(item);
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!mTracking) return;
    // The lift point counts as a last move: a window may deliver the release without a motion
    // event at the same place, and the item under the finger is what the player chose.
    onTouchMoved(touch);
    RefPtr<MenuItem> item = mSelected;
    releaseSelection();
    if (item) item->activate();
}

void Menu::onTouchCancelled(Touch*) { releaseSelection(); }

void Menu::onExit() {
    releaseSelection();
    Layer::onExit();
}

void Menu::releaseSelection() {
    if (mSelected) mSelected->unselected();
    mSelected = nullptr;
    mTracking = false;
}

} // namespace engine
