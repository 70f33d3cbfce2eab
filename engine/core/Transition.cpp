/*
 * Runs the hand-over as a scene of its own: onEnter starts a per-frame update, update turns
 * elapsed time into progress, and the virtual applyProgress and drawScenes turn progress into a
 * picture. setOutScene has to come before onEnter, or the outgoing scene is told nothing at the
 * start. cleanup lets the outgoing scene go, so it has to follow onExit, which still needs it.
 */
#include "engine/core/Transition.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createAutoreleasedWith<TransitionScene>(&TransitionScene::initWithDuration, duration, scene);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    // A transition into nothing, or into itself, has nothing to hand over to.
    if (!scene || scene == this || !Scene::init()) return false;
    mInScene.reset(scene);
    mDuration = std::max(0.0f, duration);
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as finished at once, which also keeps the division below away from
    // zero.
    if (mDuration <= 0) return 1.0f;
    return std::min(1.0f, mElapsed / mDuration);
}

void TransitionScene::setOutScene(Scene* outScene, bool cleanupOutScene) {
    // An outgoing scene equal to the incoming one is dropped, or the same scene would be entered
    // and then exited.
    mOutScene.reset(outScene == mInScene.get() ? nullptr : outScene);
    mCleanupOutScene = cleanupOutScene;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    TouchDispatcher& touches = *Director::getInstance()->getTouchDispatcher();
    touches.cancelAll();
    touches.setDispatchEvents(false);
    if (mOutScene) mOutScene->onExitTransitionDidStart();
    mInScene->onEnter();
    // A transition entered again starts from zero, and applying progress 0 here puts both scenes
    // in place before the first update.
    mElapsed = 0;
    applyProgress(0);
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (mOutScene) mOutScene->onExit();
    // The incoming scene must be back at the origin and visible before it hears that the
    // transition is over.
    restoreScenes();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    mInScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (mOutScene && mCleanupOutScene) mOutScene->cleanup();
    // The transition is finished with both scenes; the stack owns whichever lives on.
    mOutScene = nullptr;
}

void TransitionScene::update(float dt) {
    mElapsed += dt;
    applyProgress(getProgress());
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // Neither scene is added as a child, so the transition's own transform has to be passed on to
    // them by hand.
    drawScenes(renderer, nodeToParentTransform().concat(parentToWorld));
    Scene::visit(renderer, parentToWorld);
}

void TransitionScene::applyProgress(float) {}

void TransitionScene::drawScenes(Renderer& renderer, const AffineTransform& toWorld) {
    if (mOutScene) mOutScene->visit(renderer, toWorld);
    mInScene->visit(renderer, toWorld);
}

void TransitionScene::restoreScenes() {
    for (Scene* scene : {mInScene.get(), mOutScene.get()}) {
        if (!scene) continue;
        scene->setPosition(0, 0);
        scene->setVisible(true);
    }
}

} // namespace engine
