// The base of the windows that pop up over the shop floor and stay with it, shown and hidden as
// the player calls them (the butler's window, the daily poster), and that report back to the floor.
// Each refreshes what it shows from the records as it begins to show.
//
// Its buttons act only while it stands still at full size: a tap that lands while it grows or
// shrinks, or after it began to close, does nothing.
#pragma once

#include "engine/ui/LayoutOwner.h"
#include "widgets/CPopupWindow.h"

class CShopWindowDelegate;

class CShopPopupWindow : public CPopupWindow, public engine::LayoutOwner {
public:
    static constexpr float kPopSeconds = 0.05f;
    static constexpr int kButtonTouchPriority = -128;

    void setDelegate(CShopWindowDelegate* delegate) { mpDelegate = delegate; }
    CShopWindowDelegate* getDelegate() const { return mpDelegate; }

    // Refreshes what the window shows from the records.
    virtual void setup() = 0;

protected:
    CShopPopupWindow() : CPopupWindow(kPopSeconds) {}

    // Places the window, gives its buttons their priority and hides it: for onLayoutLoaded.
    void prepare(float x, float y);

private:
    void willShow() override { setup(); }

    // Not owned: the shop floor owns the window.
    CShopWindowDelegate* mpDelegate = nullptr;
};
