/*
 * Builds the info tab's scene and swaps its panels. init reads the four panels once and keeps
 * references to them, so a switch only moves nodes in and out of the middle plane of mpLayer. The
 * panels call back through the delegate set in init, and show() does the swap for each of them;
 * how to play is instead pushed as a scene of its own.
 */
#include "info/CInfoScene.h"

#include "flow/CSceneFlow.h"
#include "info/CHowToPlayWindow.h"
#include "info/CInfoConfig.h"
#include "info/CInfoLayer.h"
#include "info/CInfoMenu.h"
#include "info/CInfoRights.h"
#include "info/CInfoShopData.h"
#include "sound/CShopSound.h"

namespace {
// Each panel goes by its layout's name, so that the one on show can be told from the others.
template <class T>
engine::RefPtr<T> readPanel() {
    engine::RefPtr<T> panel(T::createFromLayout());
    if (panel) panel->setName(T::kLayoutName);
    return panel;
}
} // namespace

CInfoScene* CInfoScene::scene() { return engine::createAutoreleased<CInfoScene>(); }

bool CInfoScene::init() {
    if (!CBaseScene::init()) return false;
    setTabBarEnable(true);
    setAdEnable(true);
    mpLayer = engine::RefPtr<CInfoLayer>(CInfoLayer::create());
    if (!mpLayer) return false;
    addChild(mpLayer.get());
    mpMenu = readPanel<CInfoMenu>();
    mpShopData = readPanel<CInfoShopData>();
    mpConfig = readPanel<CInfoConfig>();
    mpRights = readPanel<CInfoRights>();
    for (CInfoPanel* panel : panels()) {
        if (panel) panel->setDelegate(this);
    }
    return true;
}

void CInfoScene::onEnter() {
    CBaseScene::onEnter();
    // Set once a transition into the scene has finished, so this is a return, such as from a
    // pushed window: the panel on show stays and only the shop name is refreshed.
    if (mEntered) {
        if (mpShopData) mpShopData->updateShopName();
        return;
    }
    setSelectedTab(CTabBar::kTabInfo);
    showMenu();
    PlayBgm(CShopSound::kBgmShop);
}

void CInfoScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    mEntered = true;
}

std::array<CInfoPanel*, 4> CInfoScene::panels() const {
    return {mpMenu.get(), mpShopData.get(), mpConfig.get(), mpRights.get()};
}

// Takes every panel out before one goes in, so at most one is on show. A null panel, whose layout
// could not be read, leaves the plane empty.
void CInfoScene::show(CInfoPanel* panel) {
    for (CInfoPanel* shown : panels()) {
        // Kept without cleanup: the panel comes back later.
        if (shown) shown->removeFromParent(false);
    }
    if (panel) mpLayer->getContentsNode()->addChild(panel);
}

void CInfoScene::showMenu() { show(mpMenu.get()); }

void CInfoScene::showShopData() { show(mpShopData.get()); }

void CInfoScene::showConfig() { show(mpConfig.get()); }

void CInfoScene::showRights() { show(mpRights.get()); }

void CInfoScene::showHowToPlay() {
    CHowToPlayWindow* window = CHowToPlayWindow::createFromLayout();
    if (!window) return;
    CBaseScene* host = CBaseScene::create();
    host->addChild(window);
    CSceneFlow::pushWindowScene(host);
}
