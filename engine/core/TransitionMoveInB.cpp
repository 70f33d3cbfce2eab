/*
 * Places the incoming scene below the origin by a share of the window height that shrinks to
 * nothing at progress 1.
 */
#include "engine/core/TransitionMoveInB.h"

#include "engine/core/Director.h"

namespace engine {

TransitionMoveInB* TransitionMoveInB::create(float duration, Scene* scene) {
    return createAutoreleasedWith<TransitionMoveInB>(&TransitionMoveInB::initWithDuration, duration, scene);
}

void TransitionMoveInB::applyProgress(float t) {
    const float eased = 1 - (1 - t) * (1 - t);
    const float height = Director::getInstance()->getWinSize().height;
    // At t = 0.5 eased is 0.75, so a height of 400 puts the scene at y = -100.
    getInScene()->setPosition(0, -height * (1 - eased));
}

} // namespace engine
