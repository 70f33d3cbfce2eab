// The four tabs at the foot of the main scenes: shop, quest, book and info.
//
// Not a node itself: it keeps the layer read from the "TabBar" layout, which the scene holds once
// the layer is added. The tab of the scene shown is lit and cannot be pressed; pressing another
// replaces the running scene with a new scene of that tab at once.
#pragma once

#include "engine/base/Ref.h"

class CFlowStep;

namespace engine {
class Layer;
class Menu;
class Node;
} // namespace engine

class CTabBar final : public engine::Ref {
public:
    enum nTabKind { kTabShop = 0, kTabQuest = 1, kTabBook = 2, kTabInfo = 3 };
    static constexpr int kTabCount = 4;
    static constexpr int kMenuTag = 400;
    static constexpr int kButtonTagBase = 200;
    static constexpr int kHighlightTagBase = 100;
    static constexpr int kLabelTagBase = 300;

    // Null when the layout cannot be read or lacks the menu or one of its buttons.
    static CTabBar* create();
    // The step a tab's button asks the flow for; the family whose scene is that tab stands behind it.
    static const CFlowStep& step(nTabKind kind);

    engine::Layer* getLayer() const { return mpLayer.get(); }
    nTabKind getSelectedTab() const { return mSelectedTab; }
    void setSelectedTab(nTabKind kind);
    void onTabButtonPushed(engine::Node* sender);
    void enableButtons();
    void disableButtons();

    CTabBar() = default;
    bool init();

private:
    engine::Menu* menu() const;

    engine::RefPtr<engine::Layer> mpLayer;
    nTabKind mSelectedTab = kTabShop;
};
