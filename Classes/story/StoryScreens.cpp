/*
 * Ties each of the family's steps to the function that makes its scene, the way the scene comes on
 * and its transition, and lists the layouts its layers load from. The makers share one signature,
 * so those whose screen needs no number ignore the argument.
 */
#include "story/StoryScreens.h"

#include "engine/core/Scene.h"
#include "story/CNameEntryLayer.h"
#include "story/CNameEntryScene.h"
#include "story/COpeningLayer.h"
#include "story/COpeningScene.h"
#include "story/CStoryLayer.h"
#include "story/CStoryScene.h"

namespace {

using Change = CSceneFlow::Change;
using Transition = CSceneFlow::Transition;

engine::Scene* makeOpening(unsigned) { return COpeningScene::create(); }
engine::Scene* makeNameEntry(unsigned) { return CNameEntryScene::create(); }
// The same scene as for the first naming, switched to renaming before it is handed over; a failed
// creation is passed on as null.
engine::Scene* makeRenaming(unsigned) {
    CNameEntryScene* scene = CNameEntryScene::create();
    if (scene) scene->setRenamingMode(true);
    return scene;
}
engine::Scene* makeStory(unsigned storyNo) { return CStoryScene::sceneWithStoryNo(storyNo); }

} // namespace

namespace story_steps {
// The table and its users refer to these steps by address, so each must remain one shared object.
const CFlowStep kOpening("the opening");
const CFlowStep kNameEntry("naming the shop");
const CFlowStep kRename("renaming the shop");
const CFlowStep kStory("a story");
} // namespace story_steps

const CScreenFamily& StoryScreens() {
    static const CScreenFamily kFamily{
        .steps = {
            {&story_steps::kOpening, makeOpening, Change::kReplace, Transition::kFade, 0.5f},
            {&story_steps::kNameEntry, makeNameEntry, Change::kReplace, Transition::kFade, 0.5f},
            {&story_steps::kRename, makeRenaming, Change::kPush, Transition::kMoveInFromBottom, 0.25f},
            {&story_steps::kStory, makeStory, Change::kReplace, Transition::kMoveInFromBottom, 0.25f},
        },
        .layouts = {
            CNameEntryLayer::layout(),
            COpeningLayer::layout(),
            CStoryLayer::layout(),
        },
        .plainLayouts = {},
    };
    return kFamily;
}
