#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/core/Transition.h"

namespace engine {

// The incoming scene slides up from below the screen over the outgoing one, slowing towards the end.
class TransitionMoveInB final : public TransitionScene {
public:
    static TransitionMoveInB* create(float duration, Scene* scene);

protected:
    void applyProgress(float t) override;
};

} // namespace engine
