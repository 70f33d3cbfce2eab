#include "flow/CSceneFlow.h"

#include <functional>

#include "book/CBookScene.h"
#include "engine/base/SingletonResets.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/core/TransitionMoveInB.h"
#include "info/CInfoScene.h"
#include "quest/CQuestScene.h"
#include "shop/CShopScene.h"
#include "story/CNameEntryScene.h"
#include "story/COpeningScene.h"
#include "story/CStoryScene.h"

namespace {

enum class Change { kReplace, kPush };
enum class Transition { kNone, kFade, kMoveInFromBottom };

struct FlowStep {
    CSceneFlow::nStep step;
    // Null while the game has no such scene.
    std::function<engine::Scene*(unsigned storyNo)> makeScene;
    Change change;
    Transition transition;
    float seconds;
};

constexpr float kWindowMoveInSeconds = 0.25f;

engine::Scene* makeShop(unsigned) { return CShopScene::scene(); }

engine::Scene* makeOpening(unsigned) { return COpeningScene::create(); }
engine::Scene* makeNameEntry(unsigned) { return CNameEntryScene::create(); }
engine::Scene* makeRenaming(unsigned) {
    CNameEntryScene* scene = CNameEntryScene::create();
    if (scene) scene->setRenamingMode(true);
    return scene;
}
engine::Scene* makeStory(unsigned storyNo) { return CStoryScene::sceneWithStoryNo(storyNo); }
engine::Scene* makeQuest(unsigned) { return CQuestScene::scene(); }
engine::Scene* makeBook(unsigned) { return CBookScene::scene(); }
engine::Scene* makeInfo(unsigned) { return CInfoScene::scene(); }

const FlowStep kFlowTable[] = {
    {CSceneFlow::kStepOpening, makeOpening, Change::kReplace, Transition::kFade, 0.5f},
    {CSceneFlow::kStepShopFromSplash, makeShop, Change::kReplace, Transition::kFade, 0.5f},
    {CSceneFlow::kStepNameEntry, makeNameEntry, Change::kReplace, Transition::kFade, 0.5f},
    {CSceneFlow::kStepShopAfterNaming, makeShop, Change::kReplace, Transition::kFade, 0.25f},
    {CSceneFlow::kStepRename, makeRenaming, Change::kPush, Transition::kMoveInFromBottom, 0.25f},
    {CSceneFlow::kStepStory, makeStory, Change::kReplace, Transition::kMoveInFromBottom, 0.25f},
    {CSceneFlow::kStepShopAfterStory, makeShop, Change::kReplace, Transition::kFade, 0.25f},
    {CSceneFlow::kStepTabShop, makeShop, Change::kReplace, Transition::kNone, 0},
    {CSceneFlow::kStepTabQuest, makeQuest, Change::kReplace, Transition::kNone, 0},
    {CSceneFlow::kStepTabBook, makeBook, Change::kReplace, Transition::kNone, 0},
    {CSceneFlow::kStepTabInfo, makeInfo, Change::kReplace, Transition::kNone, 0},
};

const FlowStep* findStep(CSceneFlow::nStep step) {
    for (const FlowStep& entry : kFlowTable) {
        if (entry.step == step) return &entry;
    }
    return nullptr;
}

engine::Scene* withTransition(engine::Scene* scene, Transition transition, float seconds) {
    switch (transition) {
    case Transition::kFade: return engine::TransitionFade::create(seconds, scene);
    case Transition::kMoveInFromBottom: return engine::TransitionMoveInB::create(seconds, scene);
    case Transition::kNone: break;
    }
    return scene;
}

CSceneFlow::nStep& lastStepSlot() {
    static CSceneFlow::nStep step = CSceneFlow::kStepNone;
    static const engine::SingletonResets::Entry entry(&CSceneFlow::resetLastStep);
    return step;
}

CSceneFlow::nStep tabStep(CTabBar::nTabKind kind) {
    return static_cast<CSceneFlow::nStep>(CSceneFlow::kStepTabShop + static_cast<int>(kind));
}

} // namespace

bool CSceneFlow::canGo(nStep step) {
    const FlowStep* entry = findStep(step);
    return entry && entry->makeScene;
}

bool CSceneFlow::go(nStep step, unsigned storyNo) {
    const FlowStep* entry = findStep(step);
    if (!entry || !entry->makeScene) return false;
    engine::Scene* scene = entry->makeScene(storyNo);
    if (!scene) return false;
    engine::Scene* shown = withTransition(scene, entry->transition, entry->seconds);
    if (!shown) return false;
    auto* director = engine::Director::getInstance();
    if (entry->change == Change::kPush) {
        director->pushScene(shown);
    } else {
        director->replaceScene(shown);
    }
    lastStepSlot() = step;
    return true;
}

CSceneFlow::nStep CSceneFlow::lastStep() { return lastStepSlot(); }

void CSceneFlow::resetLastStep() { lastStepSlot() = kStepNone; }

bool CSceneFlow::openTab(CTabBar::nTabKind kind) { return go(tabStep(kind)); }

bool CSceneFlow::hasTab(CTabBar::nTabKind kind) { return canGo(tabStep(kind)); }

void CSceneFlow::pushWindowScene(engine::Scene* host) {
    if (!host) return;
    if (engine::Scene* shown = withTransition(host, Transition::kMoveInFromBottom, kWindowMoveInSeconds)) {
        engine::Director::getInstance()->pushScene(shown);
    }
}

void CSceneFlow::popWindowScene() { engine::Director::getInstance()->popScene(); }
