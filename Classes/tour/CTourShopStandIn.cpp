/*
 * Builds a scene around two shop windows, names them so they can be found by path, and makes
 * itself the delegate of both.
 */
#include "tour/CTourShopStandIn.h"

#include "shop/CAdviserWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CUpgradeWindow.h"

CTourShopStandIn* CTourShopStandIn::create() { return engine::createAutoreleased<CTourShopStandIn>(); }

bool CTourShopStandIn::init() {
    if (!CBaseScene::init()) return false;
    mpAdviser = CAdviserWindow::createFromLayout();
    mpPoster = CPosterWindow::createFromLayout();
    // Both windows are checked before either is used, so a failed init adds no children.
    if (!mpAdviser || !mpPoster) return false;
    mpAdviser->setName(kAdviserName);
    mpAdviser->setDelegate(this);
    mpPoster->setName(kPosterName);
    mpPoster->setDelegate(this);
    addChild(mpAdviser);
    addChild(mpPoster);
    return true;
}

void CTourShopStandIn::onUpgrade() { CUpgradeWindow::pushOver(this); }
