/*
 * Declares what the quest tab adds to the game: one scene step, which replaces the current scene
 * without a transition, and three lists built from layouts.
 */
#include "quest/QuestScreens.h"

#include "engine/core/Scene.h"
#include "quest/CQuestEventList.h"
#include "quest/CQuestList.h"
#include "quest/CQuestScene.h"
#include "quest/CSoldierList.h"

namespace {

using Change = CSceneFlow::Change;
using Transition = CSceneFlow::Transition;

engine::Scene* makeQuest(unsigned) { return CQuestScene::scene(); }

} // namespace

const CScreenFamily& QuestScreens() {
    // Built on the first call and kept for the whole run, so callers may hold its address.
    static const CScreenFamily kFamily{
        .steps = {
            {&CTabBar::step(CTabBar::kTabQuest), makeQuest, Change::kReplace, Transition::kNone, 0},
        },
        .layouts = {
            CQuestEventList::layout(),
            CQuestList::layout(),
            CSoldierList::layout(),
        },
        .plainLayouts = {},
    };
    return kFamily;
}
