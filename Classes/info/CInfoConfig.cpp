#include "info/CInfoConfig.h"

#include <string>

#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "info/InfoTexts.h"
#include "rules/CSavedataUtility.h"
#include "rules/CSettingsRules.h"
#include "sound/CShopSound.h"

namespace {
// A switch that is on shows a leaf-green face with dark green letters; off, the plain paper button:
// the two read apart at a glance, not only by their word.
constexpr const char* kOnFace = "button_on.png";
constexpr const char* kOffFace = "button_01.png";
const engine::Color3B kOnTitleColor(36, 80, 58);
const engine::Color3B kOffTitleColor(74, 46, 30);

void showSwitch(engine::ControlButton* button, bool on) {
    if (!button) return;
    button->setTitleForState(on ? info_texts::kSwitchOn : info_texts::kSwitchOff, engine::Control::State::Normal);
    button->setTitleColorForState(on ? kOnTitleColor : kOffTitleColor, engine::Control::State::Normal);
    button->setBackgroundSpriteFrameForState(on ? kOnFace : kOffFace, engine::Control::State::Normal);
}
} // namespace

void CInfoConfig::describeLayout(engine::LayoutBinder& binder) {
    // The handler is inherited, so the base class is named as the template argument and `this`
    // converts to it.
    binder.handler<CInfoPanel>("onBackButtonPushed", this, &CInfoPanel::onBackButtonPushed);
    binder.member("mpBgmButton", mpBgmButton);
    binder.member("mpSeButton", mpSeButton);
    binder.member("mpSellPushButton", mpSellPushButton);
    binder.member("mpStaminaPushButton", mpStaminaPushButton);
    binder.member("mpSupportID", mpSupportID);
    binder.handler("onConfigButtonPushed", this, &CInfoConfig::onConfigButtonPushed);
}

void CInfoConfig::onLayoutLoaded() {
    // The base step raises the buttons' touch priority and positions the panel, so it must not be
    // dropped from this override.
    CInfoPanel::onLayoutLoaded();
    setup();
}

void CInfoConfig::setup() {
    const CSavedataConfig* config = SaveConfig();
    showSwitch(mpBgmButton, config->getBgmEnable());
    showSwitch(mpSeButton, config->getSeEnable());
    showSwitch(mpSellPushButton, config->getSellsPushEnable());
    showSwitch(mpStaminaPushButton, config->getStaminaPushEnable());
    if (mpSupportID) mpSupportID->setString(SaveUser()->getSupportID());
}

void CInfoConfig::onConfigButtonPushed(engine::Node* sender, engine::ControlEvent) {
    switch (sender ? sender->getTag() : 0) {
    case kTagBgm:
        Savedata()->settings().switchBgmEnable();
        // Starts the shop tune when music is now on, stops the music when it is off.
        PlayBgm(CShopSound::kBgmShop);
        break;
    case kTagSe: Savedata()->settings().switchSeEnable(); break;
    case kTagSellsPush: Savedata()->settings().switchSellsPushEnable(); break;
    case kTagStaminaPush: Savedata()->settings().switchStaminaPushEnable(); break;
    default: break;
    }
    setup();
    // After the switch, so that turning effects off is silent and turning them on is heard.
    PlaySe(CShopSound::kSeClick);
}
