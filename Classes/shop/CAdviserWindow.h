// The butler's window over the shop floor: the next repayment of the father's debt, a rush bought
// with a gem, the butler stocking every shelf for his fee, and the way to the upgrades. Every
// payment is confirmed in the talk window and made by the rules in one call; every refusal is the
// butler's message.
#pragma once

#include "engine/ui/ControlEvent.h"
#include "flow/TLayoutBacked.h"
#include "shop/CShopConfirmation.h"
#include "shop/CShopPopupWindow.h"

namespace engine {
class ControlButton;
class LabelTTF;
}

class CAdviserWindow final : public TLayoutBacked<CAdviserWindow, CShopPopupWindow> {
public:
    static constexpr const char* kClassName = "CAdviserWindow";
    static constexpr const char* kLayoutName = "AdviserWindow";
    static constexpr unsigned kButlerNo = 45;
    static constexpr float kPositionX = 160;
    static constexpr float kPositionY = 270;
    // The buttons' tags in the layout.
    static constexpr int kPayButtonTag = 1;
    static constexpr int kAdvertiseButtonTag = 2;
    static constexpr int kSetItemsButtonTag = 3;
    static constexpr int kUpgradeButtonTag = 4;
    static constexpr int kCloseButtonTag = 9;

    // The butler's fee for stocking every shelf now.
    static unsigned getSetItemCost();

    void setup() override;

    void onCloseButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onPayButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onUpgradeButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onSetItemsButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onAdvertiseButtonPushed(engine::Node* sender, engine::ControlEvent event);

    // The answers of the talk window's action button.
    void onPayMoney();
    void onAdvertise();
    void onSetItems();
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    engine::Node* getCharacterNode() const { return mpCharacterNode; }
    engine::LabelTTF* getPayLabel() const { return mpPayLabel; }
    engine::ControlButton* getAdvertiseButton() const { return mpAdvertiseButton; }

    CAdviserWindow() = default;

private:
    void close() override { onCloseButtonPushed(nullptr, engine::ControlEvent::TouchUpInside); }
    // Whether a button may act now: the window stands still and asks nothing yet.
    bool acceptsButtons() const;

    engine::Node* mpCharacterNode = nullptr;
    engine::LabelTTF* mpPayLabel = nullptr;
    engine::ControlButton* mpAdvertiseButton = nullptr;
    CShopConfirmation mConfirmation;
};
