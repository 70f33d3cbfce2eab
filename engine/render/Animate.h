// Plays an Animation on a sprite: over loops x frames x delay seconds, frame k of a pass shows from
// k x delay on. On a target that is not a sprite it only takes its time.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstddef>

#include "engine/core/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate final : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return mAnimation.get(); }

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> mAnimation;
    Sprite* mSprite = nullptr;  // the target, while running
    RefPtr<SpriteFrame> mOriginalFrame;
    size_t mShownIndex = 0;
    bool mShowing = false;
};

} // namespace engine
