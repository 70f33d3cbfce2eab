// Scene transitions: a scene that shows the outgoing and the incoming scene for a while, then hands
// over to the incoming one.
//
// Give a transition to Director::replaceScene or pushScene in place of the new scene. When it
// starts, the outgoing scene hears onExitTransitionDidStart, the incoming one onEnter, and touch
// dispatch is switched off (touches in progress are cancelled). Both scenes keep running meanwhile.
// When its time is up the director makes the incoming scene the running one: the outgoing scene
// hears onExit (and is cleaned up and dropped on a replace, kept on the stack on a push), then the
// incoming one onEnterTransitionDidFinish, and touches flow again.
//
// The animation is driven by the transition's own per-frame update; the two scenes are left at the
// origin, visible, when it ends.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/base/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Director;

class TransitionScene : public Scene {
public:
    // A plain hand-over after `duration` seconds, the incoming scene drawn over the outgoing one.
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return mInScene.get(); }
    Scene* getOutScene() const { return mOutScene.get(); }
    float getDuration() const { return mDuration; }
    // 0 at the start, 1 when the time is up.
    float getProgress() const;
    bool isFinished() const { return getProgress() >= 1.0f; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    // Moves the scenes for progress t in [0, 1]; called at the start and after every update.
    virtual void applyProgress(float t);
    // Draws the two scenes; the transition's own children are drawn over them.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& toWorld);

private:
    friend class Director;
    // Set by the director when the transition starts. cleanupOutScene is true on a replace, where
    // the outgoing scene is dropped, and false on a push, where it waits on the stack.
    void setOutScene(Scene* outScene, bool cleanupOutScene);
    void restoreScenes();

    RefPtr<Scene> mInScene;
    RefPtr<Scene> mOutScene;
    bool mCleanupOutScene = true;
    float mDuration = 0;
    float mElapsed = 0;
};

} // namespace engine

// The concrete transitions, so that one include gives them all.
#include "engine/core/TransitionFade.h"
#include "engine/core/TransitionMoveInB.h"
