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
engine::Scene* makeRenaming(unsigned) {
    CNameEntryScene* scene = CNameEntryScene::create();
    if (scene) scene->setRenamingMode(true);
    return scene;
}
engine::Scene* makeStory(unsigned storyNo) { return CStoryScene::sceneWithStoryNo(storyNo); }

} // namespace

const CScreenFamily& StoryScreens() {
    static const CScreenFamily kFamily{
        .steps = {
            {CSceneFlow::kStepOpening, makeOpening, Change::kReplace, Transition::kFade, 0.5f},
            {CSceneFlow::kStepNameEntry, makeNameEntry, Change::kReplace, Transition::kFade, 0.5f},
            {CSceneFlow::kStepRename, makeRenaming, Change::kPush, Transition::kMoveInFromBottom, 0.25f},
            {CSceneFlow::kStepStory, makeStory, Change::kReplace, Transition::kMoveInFromBottom, 0.25f},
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
