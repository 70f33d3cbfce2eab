/*
 * Hands out the one table, built on the first call, that ties the book tab to its scene and lists
 * the item card's layout.
 */
#include "book/BookScreens.h"

#include "book/CBookScene.h"
#include "book/CItemDetailWindow.h"
#include "engine/core/Scene.h"

namespace {

using Change = CSceneFlow::Change;
using Transition = CSceneFlow::Transition;

// The argument goes unused; it only fits the table's signature.
engine::Scene* makeBook(unsigned) { return CBookScene::scene(); }

} // namespace

const CScreenFamily& BookScreens() {
    static const CScreenFamily kFamily{
        .steps = {
            {&CTabBar::step(CTabBar::kTabBook), makeBook, Change::kReplace, Transition::kNone, 0},
        },
        .layouts = {
            CItemDetailWindow::layout(),
        },
        .plainLayouts = {},
    };
    return kFamily;
}
