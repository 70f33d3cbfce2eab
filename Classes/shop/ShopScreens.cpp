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

const CScreenFamily& ShopScreens() {
    static const CScreenFamily kFamily{
        .steps = {
            {CSceneFlow::kStepShopFromSplash, makeShop, Change::kReplace, Transition::kFade, 0.5f},
            {CSceneFlow::kStepShopAfterNaming, makeShop, Change::kReplace, Transition::kFade, 0.25f},
            {CSceneFlow::kStepShopAfterStory, makeShop, Change::kReplace, Transition::kFade, 0.25f},
            {CSceneFlow::kStepTabShop, makeShop, Change::kReplace, Transition::kNone, 0},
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
