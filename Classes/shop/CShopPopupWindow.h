// The base of the windows that pop up over the shop floor and stay with it, shown and hidden as
// the player calls them (the butler's window, the daily poster). It grows from nothing when shown
// and shrinks away when dismissed; it counts as showing exactly while it is visible.
//
// Its buttons act only while it stands still at full size: a tap that lands while it grows or
// shrinks, or after it began to close, does nothing.
#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/LayoutOwner.h"

class CShopWindowDelegate;

class CShopPopupWindow : public engine::Layer, public engine::LayoutOwner {
public:
    static constexpr float kPopSeconds = 0.05f;
    static constexpr int kButtonTouchPriority = -128;

    void setDelegate(CShopWindowDelegate* delegate) { mpDelegate = delegate; }
    CShopWindowDelegate* getDelegate() const { return mpDelegate; }

    // Refreshes what the window shows from the records.
    virtual void setup() = 0;
    void show(bool animated);
    void dismiss(bool animated);
    bool isShowing() const { return isVisible(); }
    // Showing at full size with no growing or shrinking under way.
    bool isSteady() const { return isShowing() && !mMoving; }

protected:
    // Places the window, gives its buttons their priority and hides it: for onLayoutLoaded.
    void prepare(float x, float y);

private:
    void finishMove();

    // Not owned: the shop floor owns the window.
    CShopWindowDelegate* mpDelegate = nullptr;
    bool mMoving = false;
};
