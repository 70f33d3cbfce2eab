#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create() { return createAutoreleased<MenuItem>(); }

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    if (item) item->setCallback(std::move(callback));
    return item;
}

void MenuItem::activate() {
    if (!mEnabled || !mCallback) return;
    // The callback may remove this item (a tab press replaces the whole scene); keep both alive.
    RefPtr<MenuItem> self(this);
    Callback callback = mCallback;
    callback(this);
}

void MenuItem::selected() { mSelected = true; }

void MenuItem::unselected() { mSelected = false; }

void MenuItem::setEnabled(bool enabled) { mEnabled = enabled; }

} // namespace engine
