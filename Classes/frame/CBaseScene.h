// The base of every full-screen scene of the game.
//
// For now it carries the pause hooks that modal windows use to freeze the scene beneath them.
// Scenes whose actors live in nodes of their own (visitors, coins, the butler) extend pauseScene
// and resumeScene to stop those too; the tab bar, the banner and the lifecycle hooks of the scene
// flow are added to this class as those screens arrive.
#pragma once

#include "engine/core/Scene.h"

class CBaseScene : public engine::Scene {
public:
    // A bare scene: the host of full-screen windows pushed over the current one.
    static CBaseScene* create();

    // Freeze and thaw the scene's own per-frame step and actions; its children keep running.
    virtual void pauseScene();
    virtual void resumeScene();

    CBaseScene() = default;
};
