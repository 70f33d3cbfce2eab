// Every change of screen the game makes goes through one table: for each step of the flow, the
// scene it opens, whether that scene replaces the current one or is pushed over it, and the
// transition. The screens ask for a step (CFlowStep); each family defines the steps its scenes
// stand behind with their rows (<Family>Screens.cpp) and the composition root installs the table
// at launch, so no screen knows which class stands behind a step and the flow knows no step.
//
// A step whose scene the game does not have yet cannot be taken (the tab bar greys its button).
#pragma once

#include <vector>

#include "flow/CFlowStep.h"
#include "flow/CTabBar.h"

namespace engine {
class Scene;
}

class CSceneFlow final {
public:
    enum class Change { kReplace, kPush };
    enum class Transition { kNone, kFade, kMoveInFromBottom };
    struct Step {
        const CFlowStep* step;
        // Made for the step (the story steps take the story's number); null when it cannot be.
        engine::Scene* (*makeScene)(unsigned storyNo);
        Change change;
        Transition transition;
        float seconds;
    };

    CSceneFlow() = delete;

    // The whole table, replacing the one before; dropped with every singleton.
    static void install(std::vector<Step> table);

    // Makes the step's scene and starts the change (the story steps take the story's number).
    // False, with nothing changed, when the scene does not exist or could not be made.
    static bool go(const CFlowStep& step, unsigned storyNo = 0);
    static bool canGo(const CFlowStep& step);
    // The last step taken since the process started (or the last reset); null before any.
    static const CFlowStep* lastStep();
    static void resetLastStep();

    static bool openTab(CTabBar::nTabKind kind);
    static bool hasTab(CTabBar::nTabKind kind);

    // A full-screen window on a scene of its own, moving in from the bottom over the current scene.
    static void pushWindowScene(engine::Scene* host);
    // Back to the scene beneath the pushed window.
    static void popWindowScene();
};
