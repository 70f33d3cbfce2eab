/*
 * Gives the screen flow a single step for the info tab, together with the layouts of its panels
 * and how-to-play window.
 */
#include "info/InfoScreens.h"

#include "engine/core/Scene.h"
#include "info/CHowToPlayWindow.h"
#include "info/CInfoConfig.h"
#include "info/CInfoMenu.h"
#include "info/CInfoRights.h"
#include "info/CInfoScene.h"
#include "info/CInfoShopData.h"

namespace {

using Change = CSceneFlow::Change;
using Transition = CSceneFlow::Transition;

engine::Scene* makeInfo(unsigned) { return CInfoScene::scene(); }

} // namespace

const CScreenFamily& InfoScreens() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const CScreenFamily kFamily{
        .steps = {
            {&CTabBar::step(CTabBar::kTabInfo), makeInfo, Change::kReplace, Transition::kNone, 0},
        },
        .layouts = {
            CHowToPlayWindow::layout(),
            CInfoConfig::layout(),
            CInfoMenu::layout(),
            CInfoRights::layout(),
            CInfoShopData::layout(),
        },
        .plainLayouts = {},
    };
    return kFamily;
}
