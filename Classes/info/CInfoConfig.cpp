#include "info/CInfoConfig.h"

#include <string>

#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutBinding.h"
#include "info/InfoTexts.h"
#include "rules/CSavedataUtility.h"
#include "sound/CShopSound.h"

namespace {
void showSwitch(engine::ControlButton* button, bool on) {
    if (button) button->setTitleForState(on ? info_texts::kSwitchOn : info_texts::kSwitchOff, engine::Control::State::Normal);
}
} // namespace

CInfoConfig* CInfoConfig::create() { return engine::createAutoreleased<CInfoConfig>(); }

bool CInfoConfig::onAssignMember(engine::Ref*, const char* name, engine::Node* node) {
    using engine::bindLayoutMember;
    return bindLayoutMember(name, "mpBgmButton", node, mpBgmButton) ||
           bindLayoutMember(name, "mpSeButton", node, mpSeButton) ||
           bindLayoutMember(name, "mpSellPushButton", node, mpSellPushButton) ||
           bindLayoutMember(name, "mpStaminaPushButton", node, mpStaminaPushButton) ||
           bindLayoutMember(name, "mpSupportID", node, mpSupportID);
}

engine::LayoutHandler CInfoConfig::onResolveHandler(engine::Ref*, const char* name) {
    const std::string handler = name ? name : "";
    if (handler == "onBackButtonPushed") return engine::bindHandler<CInfoPanel>(this, &CInfoPanel::onBackButtonPushed);
    if (handler == "onConfigButtonPushed") return engine::bindHandler(this, &CInfoConfig::onConfigButtonPushed);
    return {};
}

void CInfoConfig::onLayoutLoaded() {
    using engine::requireLayoutMember;
    requireLayoutMember(mpBgmButton, "mpBgmButton");
    requireLayoutMember(mpSeButton, "mpSeButton");
    requireLayoutMember(mpSellPushButton, "mpSellPushButton");
    requireLayoutMember(mpStaminaPushButton, "mpStaminaPushButton");
    requireLayoutMember(mpSupportID, "mpSupportID");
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
        Savedata()->switchBgmEnable();
        // Starts the shop tune when music is now on, stops the music when it is off.
        PlayBgm(CShopSound::kBgmShop);
        break;
    case kTagSe: Savedata()->switchSeEnable(); break;
    case kTagSellsPush: Savedata()->switchSellsPushEnable(); break;
    case kTagStaminaPush: Savedata()->switchStaminaPushEnable(); break;
    default: break;
    }
    setup();
    // After the switch, so that turning effects off is silent and turning them on is heard.
    PlaySe(CShopSound::kSeClick);
}
