#include "info/CInfoRights.h"

#include <string>

#include "info/CInfoLinks.h"

CInfoRights* CInfoRights::create() { return engine::createAutoreleased<CInfoRights>(); }

engine::LayoutHandler CInfoRights::onResolveHandler(engine::Ref*, const char* name) {
    const std::string handler = name ? name : "";
    if (handler == "onBackButtonPushed") return engine::bindHandler<CInfoPanel>(this, &CInfoPanel::onBackButtonPushed);
    if (handler == "onSiteButtonPushed") return engine::bindHandler(this, &CInfoRights::onSiteButtonPushed);
    return {};
}

void CInfoRights::onSiteButtonPushed(engine::Node* sender, engine::ControlEvent) {
    openLinkOfButton(sender, kFirstSiteTag, CInfoLinks::kCreditSiteCount, &CInfoLinks::creditSite);
}
