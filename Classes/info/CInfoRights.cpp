/*
 * Binds the back button to the shared panel handler and the site buttons to one handler, which
 * picks the credit site by the button's tag, counted from kFirstSiteTag.
 */
#include "info/CInfoRights.h"

#include <string>

#include "info/CInfoLinks.h"

void CInfoRights::describeLayout(engine::LayoutBinder& binder) {
    binder.handler<CInfoPanel>("onBackButtonPushed", this, &CInfoPanel::onBackButtonPushed);
    binder.handler("onSiteButtonPushed", this, &CInfoRights::onSiteButtonPushed);
}

void CInfoRights::onSiteButtonPushed(engine::Node* sender, engine::ControlEvent) {
    openLinkOfButton(sender, kFirstSiteTag, CInfoLinks::kCreditSiteCount, &CInfoLinks::creditSite);
}
