#include "info/CInfoMenu.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/LayoutBinding.h"
#include "info/CInfoLinks.h"
#include "info/CInfoScene.h"
#include "info/InfoTexts.h"
#include "platform/CPlatformUtility.h"
#include "rules/CSavedataUtility.h"
#include "sound/CShopSound.h"

CInfoMenu* CInfoMenu::create() { return engine::createAutoreleased<CInfoMenu>(); }

bool CInfoMenu::onAssignMember(engine::Ref*, const char* name, engine::Node* node) {
    return engine::bindLayoutMember(name, "mpAppInfo", node, mpAppInfo);
}

engine::LayoutHandler CInfoMenu::onResolveHandler(engine::Ref*, const char* name) {
    const std::string handler = name ? name : "";
    if (handler == "onMenuButtonPushed") return engine::bindHandler(this, &CInfoMenu::onMenuButtonPushed);
    if (handler == "onAppButtonPushed") return engine::bindHandler(this, &CInfoMenu::onAppButtonPushed);
    return {};
}

void CInfoMenu::onLayoutLoaded() {
    engine::requireLayoutMember(mpAppInfo, "mpAppInfo");
    CInfoPanel::onLayoutLoaded();
    if (mpAppInfo) mpAppInfo->setString(engine::format(info_texts::kAppInfo, CPlatformUtility::getAppVersion().c_str()));
}

void CInfoMenu::onMenuButtonPushed(engine::Node* sender, engine::ControlEvent) {
    PlaySe(CShopSound::kSeClick);
    if (!sender || !mpScene) return;
    switch (sender->getTag()) {
    case kTagHowToPlay: mpScene->showHowToPlay(); break;
    case kTagShopData: mpScene->showShopData(); break;
    case kTagConfig: mpScene->showConfig(); break;
    case kTagRights: mpScene->showRights(); break;
    case kTagSupport:
        CPlatformUtility::sendMail(CInfoLinks::supportMail(), info_texts::kMailSubject, SaveUser()->getSupportID());
        break;
    default: break;
    }
}

void CInfoMenu::onAppButtonPushed(engine::Node* sender, engine::ControlEvent) {
    openLinkOfButton(sender, kFirstAppTag, CInfoLinks::kStorePageCount, &CInfoLinks::storePage);
}
