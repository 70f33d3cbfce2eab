// A window that pops up: it grows from nothing to full size when shown and shrinks away when
// dismissed, and it counts as showing exactly while it is visible. What grows is the window itself
// or, for a window whose outer layer shields what lies under it, the inner layer that is its face.
//
// A window whose buttons must not act while it grows or shrinks asks isSteady() first. The back key
// presses its close button while it shows.
#pragma once

#include "engine/core/Layer.h"
#include "flow/CBackKeyTarget.h"

class CPopupWindow : public engine::Layer, public CBackKeyTarget {
public:
    // Each only acts on a window in the other state: a shown window is not shown again.
    void show(bool animated);
    void dismiss(bool animated);
    bool isShowing() const { return isVisible(); }
    // Showing at full size with no growing or shrinking under way.
    bool isSteady() const { return isShowing() && !mMoving; }

    bool onBackKey() final;

protected:
    explicit CPopupWindow(float popSeconds) : mPopSeconds(popSeconds) {}

private:
    // What the window's close button does.
    virtual void close() = 0;
    // The node that grows and shrinks; null when the window only shows and hides.
    virtual engine::Node* face() { return this; }
    // Just before the window shows, and once it is hidden.
    virtual void willShow() {}
    virtual void didHide() {}

    void pop(engine::Node* node, float scale, void (CPopupWindow::*done)());
    void finishMove() { mMoving = false; }
    void hide();

    float mPopSeconds;
    bool mMoving = false;
};
