// A layer of menu items. It takes touches at its priority (default -128, the window buttons of the
// game) and swallows those it claims. A touch is claimed only when it begins on an enabled, shown
// item; the item under the finger is selected while the finger moves, and the item is activated
// when the finger is lifted over it. Lifting it elsewhere, or a cancelled touch, activates nothing.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/core/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;

    // A disabled menu claims no touch.
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    // The topmost enabled, shown item under the point, or null.
    MenuItem* itemAt(Vec2 worldPoint) const;
    void releaseSelection();

    bool mEnabled = true;
    RefPtr<MenuItem> mSelected;
    bool mTracking = false;
};

} // namespace engine
