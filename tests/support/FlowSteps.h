// Takes a step of the scene flow the way a screen asks for it, from a running game, and hands back
// the scene it opened once its first frames have run; a failing comparison of steps names them.
#pragma once

#include <ostream>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "flow/CSceneFlow.h"
#include "support/SceneHarness.h"

namespace scene_test {

// Null when the step cannot be taken or opened a scene of another class.
template <class TScene>
TScene* openStep(SceneHarness& game, const CFlowStep& step) {
    if (!game.runningScene()) {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        game.step();
    }
    if (!CSceneFlow::go(step)) return nullptr;
    game.step(2);
    return dynamic_cast<TScene*>(game.runningScene());
}

} // namespace scene_test

// Found by GoogleTest beside the step's class.
inline void PrintTo(const CFlowStep* step, std::ostream* out) { *out << (step ? step->name() : "no step"); }
