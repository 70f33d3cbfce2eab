// The how-to-play pages: the butler explains the game page by page in a scrolling column, on a
// bare scene of its own pushed over the info tab. The pages are the layout's.
#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/CBackKeyTarget.h"
#include "flow/TLayoutBacked.h"

namespace engine {
class ScrollView;
}

class CHowToPlayWindow : public TLayoutBacked<CHowToPlayWindow, engine::Layer>,
                         public engine::LayoutOwner,
                         public CBackKeyTarget {
public:
    static constexpr const char* kClassName = "CHowToPlayWindow";
    static constexpr const char* kLayoutName = "HowToPlayWindow";
    static constexpr int kButtonTouchPriority = -128;
    static constexpr unsigned kButlerNo = 45;

    void onBackButtonPushed(engine::Node* sender, engine::ControlEvent event);
    bool onBackKey() override;
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    engine::Node* getCharacterNode() const { return mpCharacterNode; }
    engine::ScrollView* getScroll() const { return mpScroll; }

    CHowToPlayWindow() = default;

private:
    // Each page's explanation shown whole in its box, however its lines fall.
    void fitPageTexts();

    // Owned by the window's own tree; null when the layout lacks them.
    engine::Node* mpCharacterNode = nullptr;
    engine::ScrollView* mpScroll = nullptr;
};
