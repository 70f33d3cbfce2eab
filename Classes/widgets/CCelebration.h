// The moment a milestone is reached (a repayment, the kingdom's next level): a short jingle and a
// burst of light over the whole screen, and only then what the milestone brings (its story, the
// butler's word). While it plays, the scene beneath is frozen and no touch reaches it, so nothing
// happens on the floor that the player would miss, and nothing can be tapped twice.
#pragma once

#include <functional>

#include "engine/core/Layer.h"

namespace engine {
class Scene;
}

class CCelebration final : public engine::Layer {
public:
    // From the jingle's first note to what comes next.
    static constexpr float kSeconds = 1.0f;
    static constexpr int kSparkles = 16;

    // Plays over the scene (above everything it shows) and then, once it has left the scene and
    // the scene is thawed, calls `then`. Null, with `then` called at once, when the scene is null
    // or the celebration could not be made.
    static CCelebration* play(engine::Scene* scene, std::function<void()> then);

    bool onTouchBegan(engine::Touch* touch) override;

    CCelebration() = default;

private:
    bool initWithThen(std::function<void()> then);
    void burst();
    void finish();

    std::function<void()> mThen;
};
