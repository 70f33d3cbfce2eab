/*
 * Looks a step up in the installed table, has its scene made, wraps that in the row's transition
 * and hands it to the director as a replacement or a push. The table and the last step taken live
 * in function-level slots that are cleared when the singletons are reset, so the table must be
 * installed again after a reset. Pushed scenes are also linked to the scene they cover.
 */
#include "flow/CSceneFlow.h"

#include "engine/base/SingletonResets.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/core/TransitionMoveInB.h"
#include "flow/CBaseScene.h"

namespace {

using Change = CSceneFlow::Change;
using Transition = CSceneFlow::Transition;

constexpr float kWindowMoveInSeconds = 0.25f;

// The reset is registered on first use, together with the table itself.
std::vector<CSceneFlow::Step>& tableSlot() {
    static std::vector<CSceneFlow::Step> table;
    static const engine::SingletonResets::Entry entry([] { tableSlot().clear(); });
    return table;
}

// Steps match by address, so two with the same name are still different. The result points into
// the table and is lost when install() replaces it; a makeScene function must therefore not
// install one.
const CSceneFlow::Step* findStep(const CFlowStep& step) {
    for (const CSceneFlow::Step& entry : tableSlot()) {
        if (entry.step == &step) return &entry;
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

const CFlowStep*& lastStepSlot() {
    static const CFlowStep* step = nullptr;
    static const engine::SingletonResets::Entry entry(&CSceneFlow::resetLastStep);
    return step;
}

// A pushed scene passes the trips to the background on to the one it covers.
void standOver(engine::Scene* pushed) {
    // Must run before the push, while the director still reports the covered scene as the running
    // one. If that is no CBaseScene, the link is null.
    auto* scene = dynamic_cast<CBaseScene*>(pushed);
    if (scene) scene->setSceneBeneath(dynamic_cast<CBaseScene*>(engine::Director::getInstance()->getRunningScene()));
}

} // namespace

void CSceneFlow::install(std::vector<Step> table) { tableSlot() = std::move(table); }

bool CSceneFlow::canGo(const CFlowStep& step) {
    const Step* entry = findStep(step);
    return entry && entry->makeScene;
}

bool CSceneFlow::go(const CFlowStep& step, unsigned storyNo) {
    const Step* entry = findStep(step);
    if (!entry || !entry->makeScene) return false;
    engine::Scene* scene = entry->makeScene(storyNo);
    if (!scene) return false;
    engine::Scene* shown = withTransition(scene, entry->transition, entry->seconds);
    if (!shown) return false;
    auto* director = engine::Director::getInstance();
    if (entry->change == Change::kPush) {
        // Links the scene itself, not the transition wrapped around it.
        standOver(scene);
        director->pushScene(shown);
    } else {
        director->replaceScene(shown);
    }
    // Reached only once the director has the scene, so a failed go() keeps the earlier step. The
    // address is stored, so a step must outlive the call.
    lastStepSlot() = &step;
    return true;
}

const CFlowStep* CSceneFlow::lastStep() { return lastStepSlot(); }

void CSceneFlow::resetLastStep() { lastStepSlot() = nullptr; }

bool CSceneFlow::openTab(CTabBar::nTabKind kind) { return go(CTabBar::step(kind)); }

bool CSceneFlow::hasTab(CTabBar::nTabKind kind) { return canGo(CTabBar::step(kind)); }

// No step is involved here, so lastStep() stays as it was.
void CSceneFlow::pushWindowScene(engine::Scene* host) {
    if (!host) return;
    if (engine::Scene* shown = withTransition(host, Transition::kMoveInFromBottom, kWindowMoveInSeconds)) {
        standOver(host);
        engine::Director::getInstance()->pushScene(shown);
    }
}

void CSceneFlow::popWindowScene() { engine::Director::getInstance()->popScene(); }
