// The settings: music, effects and the two notices, each one button that shows ON or OFF and flips
// its setting at once, and the player's support id to quote in mails to support.
#pragma once

#include "engine/ui/ControlEvent.h"
#include "flow/TLayoutBacked.h"
#include "info/CInfoPanel.h"

namespace engine {
class ControlButton;
class LabelTTF;
} // namespace engine

class CInfoConfig : public TLayoutBacked<CInfoConfig, CInfoPanel> {
public:
    static constexpr const char* kClassName = "CInfoConfig";
    static constexpr const char* kLayoutName = "InfoConfig";
    enum nConfigTag {
        kTagBgm = 200,
        kTagSe = 201,
        kTagSellsPush = 202,
        kTagStaminaPush = 203,
    };

    // Shows the settings as the config record holds them.
    void setup();
    void onConfigButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    engine::ControlButton* getBgmButton() const { return mpBgmButton; }
    engine::ControlButton* getSeButton() const { return mpSeButton; }
    engine::ControlButton* getSellPushButton() const { return mpSellPushButton; }
    engine::ControlButton* getStaminaPushButton() const { return mpStaminaPushButton; }
    engine::LabelTTF* getSupportID() const { return mpSupportID; }

    CInfoConfig() = default;

private:
    engine::ControlButton* mpBgmButton = nullptr;
    engine::ControlButton* mpSeButton = nullptr;
    engine::ControlButton* mpSellPushButton = nullptr;
    engine::ControlButton* mpStaminaPushButton = nullptr;
    engine::LabelTTF* mpSupportID = nullptr;
};
