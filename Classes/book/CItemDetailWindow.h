// The card the item book opens for one found item: its picture in the frame of its rank, name,
// price, popularity, perk, the butler's comment, the units sold and how far the sales bonus is.
//
// Made once with its book and only shown and hidden. While shown it claims every touch that begins
// on it, so the item buttons under the card cannot be pressed through it; its own close button
// acts first.
#pragma once

#include "engine/ui/ControlEvent.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/TLayoutBacked.h"
#include "widgets/CPopupWindow.h"
#include "widgets/CTextBoxFit.h"

namespace engine {
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace engine

class CProgressBar;
class CSpriteFontLabel;

class CItemDetailWindow : public TLayoutBacked<CItemDetailWindow, CPopupWindow>, public engine::LayoutOwner {
public:
    static constexpr const char* kClassName = "CItemDetailWindow";
    static constexpr const char* kLayoutName = "ItemDetailWindow";
    static constexpr int kWindowTouchPriority = -128;
    static constexpr int kButtonTouchPriority = -129;
    static constexpr float kScaleSeconds = 0.1f;

    // Fills the card with the item as the records hold it now.
    void setup(unsigned itemID);

    void onCloseButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;
    bool onTouchBegan(engine::Touch* touch) override;

    engine::Layer* getWindowLayer() const { return mpWindowLayer; }
    engine::Scale9Sprite* getFrame() const { return mpFrame; }
    engine::Sprite* getIcon() const { return mpIcon; }
    engine::LabelTTF* getSellCount() const { return mpSellCount; }
    engine::LabelTTF* getName() const { return mpName; }
    engine::LabelTTF* getBonus() const { return mpBonus; }
    engine::LabelTTF* getPopularity() const { return mpPopularity; }
    engine::LabelTTF* getText() const { return mpText; }
    CProgressBar* getProgressBar() const { return mpProgressBar; }
    CSpriteFontLabel* getPriceLabel() const { return mpPriceLabel; }

    CItemDetailWindow() : TLayoutBacked(kScaleSeconds) {}

private:
    void close() override { onCloseButtonPushed(nullptr, engine::ControlEvent::TouchUpInside); }
    engine::Node* face() override { return mpWindowLayer; }
    void willShow() override { setTouchEnabled(true); }
    void didHide() override { setTouchEnabled(false); }

    // Owned by the card's own tree; null when the layout lacks them.
    engine::Layer* mpWindowLayer = nullptr;
    engine::Scale9Sprite* mpFrame = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::LabelTTF* mpSellCount = nullptr;
    engine::LabelTTF* mpName = nullptr;
    engine::LabelTTF* mpBonus = nullptr;
    engine::LabelTTF* mpPopularity = nullptr;
    engine::LabelTTF* mpText = nullptr;
    // The description's box as the layout drew it; each item's words are fitted into it.
    CTextBoxFit mTextFit;
    engine::Node* mpProgressNode = nullptr;
    engine::Node* mpPriceNode = nullptr;
    CProgressBar* mpProgressBar = nullptr;
    CSpriteFontLabel* mpPriceLabel = nullptr;
};
