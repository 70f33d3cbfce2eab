// The chosen dungeon's picture, which swings from side to side while the party fights inside.
#pragma once

#include "engine/core/Node.h"
#include "frame/CTimer.h"

namespace engine {
class Sprite;
}

class CQuestIcon : public engine::Node {
public:
    static constexpr float kSwingSeconds = 0.25f;
    static constexpr float kSwingWidth = 8.0f;
    static constexpr float kPictureScale = 2.0f;

    static CQuestIcon* create();
    bool init() override;

    // Shows the dungeon's picture at rest, in its place.
    void setup(unsigned questID);
    void startShake();
    // Immediately: back to the centre now. Otherwise the swing under way ends at the centre.
    void stopShake(bool immediately);
    // Driven by the scene's per-frame step, so that the swing pauses with the scene.
    void advance(float dt);

    bool isShaking() const { return mShaking; }
    engine::Sprite* getPicture() const { return mpPicture; }

    CQuestIcon() = default;

private:
    engine::Sprite* mpPicture = nullptr;
    CTimer mSwingTimer{kSwingSeconds, true};
    bool mStopRequested = false;
    bool mShaking = false;
};
