/*
 * Shows the info tab's first panel and turns button tags into actions. Loading fills in the
 * version and hides the other apps when there are no store pages. After that, menu buttons ask the
 * delegate for another panel or start a support mail, while app buttons go through the link helper
 * of CInfoPanel.
 */
#include "info/CInfoMenu.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "info/CInfoDelegate.h"
#include "info/CInfoLinks.h"
#include "info/InfoTexts.h"
#include "platform/CPlatformUtility.h"
#include "rules/CSavedataUtility.h"
#include "sound/CShopSound.h"

void CInfoMenu::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpAppInfo", mpAppInfo);
    binder.member("mpOtherApps", mpOtherApps);
    binder.handler("onMenuButtonPushed", this, &CInfoMenu::onMenuButtonPushed);
    binder.handler("onAppButtonPushed", this, &CInfoMenu::onAppButtonPushed);
}

void CInfoMenu::onLayoutLoaded() {
    CInfoPanel::onLayoutLoaded();
    if (mpAppInfo) mpAppInfo->setString(engine::format(info_texts::kAppInfo, CPlatformUtility::getAppVersion().c_str()));
    // Buttons that would open nothing are not offered.
    if (mpOtherApps) mpOtherApps->setVisible(!CInfoLinks::storePages().empty());
}

void CInfoMenu::onMenuButtonPushed(engine::Node* sender, engine::ControlEvent) {
    PlaySe(CShopSound::kSeClick);
    if (!sender || !mpDelegate) return;
    switch (sender->getTag()) {
    case kTagHowToPlay: mpDelegate->showHowToPlay(); break;
    case kTagShopData: mpDelegate->showShopData(); break;
    case kTagConfig: mpDelegate->showConfig(); break;
    case kTagRights: mpDelegate->showRights(); break;
    case kTagSupport:
        CPlatformUtility::sendMail(CInfoLinks::supportMail(), info_texts::kMailSubject, SaveUser()->getSupportID());
        break;
    default: break;
    }
}

void CInfoMenu::onAppButtonPushed(engine::Node* sender, engine::ControlEvent) {
    // Tags count up from kFirstAppTag: 102 gives index 2, the third store page. With an empty list
    // the count is 0 and no tag opens anything. The helper plays the click itself.
    openLinkOfButton(sender, kFirstAppTag, static_cast<unsigned>(CInfoLinks::storePages().size()), &CInfoLinks::storePage);
}
