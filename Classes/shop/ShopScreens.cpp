/*
 * Leads four flow steps to the same shop scene, which replaces the running one: three fade in, and
 * the shop's tab switches without a transition. The step objects are matched with a maker function
 * in one table. That table also carries the layouts of the shop's windows.
 */
#include "shop/ShopScreens.h"

#include "engine/core/Scene.h"
#include "shop/CAdviserWindow.h"
#include "shop/CItemSelectWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CShopScene.h"
#include "shop/CUpgradeWindow.h"

namespace {

using Change = CSceneFlow::Change;
using Transition = CSceneFlow::Transition;

engine::Scene* makeShop(unsigned) { return CShopScene::scene(); }

} // namespace

namespace shop_steps {
const CFlowStep kFromSplash("the shop from the splash");
const CFlowStep kAfterNaming("the shop after the naming");
const CFlowStep kAfterStory("the shop after a story");
} // namespace shop_steps

// The table is built on the first call and then kept, so the returned reference stays valid
// between calls. CTabBar::step and the windows' layout functions run during that first call.
const CScreenFamily& ShopScreens() {
    static const CScreenFamily kFamily{
        .steps = {
            {&shop_steps::kFromSplash, makeShop, Change::kReplace, Transition::kFade, 0.5f},
            {&shop_steps::kAfterNaming, makeShop, Change::kReplace, Transition::kFade, 0.25f},
            {&shop_steps::kAfterStory, makeShop, Change::kReplace, Transition::kFade, 0.25f},
            {&CTabBar::step(CTabBar::kTabShop), makeShop, Change::kReplace, Transition::kNone, 0},
        },
        .layouts = {
            CAdviserWindow::layout(),
            CItemSelectWindow::layout(),
            CPosterWindow::layout(),
            CUpgradeWindow::layout(),
        },
        .plainLayouts = {"ShelfInfoWindow"},
    };
    return kFamily;
}
