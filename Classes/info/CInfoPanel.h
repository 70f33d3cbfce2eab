// What the four panels of the info scene share: a layout-backed layer that hangs from the top-left
// corner of the screen, whose buttons act before the page layer under them, and that knows its
// scene so that its buttons can switch panels.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/CBackKeyTarget.h"

class CInfoDelegate;

class CInfoPanel : public engine::Layer, public engine::LayoutOwner, public CBackKeyTarget {
public:
    static constexpr int kButtonTouchPriority = -128;

    void setDelegate(CInfoDelegate* delegate) { mpDelegate = delegate; }

    void onLayoutLoaded() override;

    // Back to the menu, for the panels that have a way back.
    void onBackButtonPushed(engine::Node* sender, engine::ControlEvent event);
    // The back button.
    bool onBackKey() override;

protected:
    // Opens the link of the button's tag (from firstTag on, count of them) with the host, then
    // clicks; a button of another tag only clicks.
    static void openLinkOfButton(const engine::Node* sender, int firstTag, unsigned count,
                                 std::string (*link)(unsigned index));

    // Not retained: the scene owns its panels.
    CInfoDelegate* mpDelegate = nullptr;
};
