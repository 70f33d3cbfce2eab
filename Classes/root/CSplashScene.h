// The first scene: the title picture while the art, the saves, the tables and the sounds are
// loaded, then, two seconds after it has come up, the opening for a new game or the shop.
#pragma once

#include "flow/CBaseScene.h"
#include "frame/CTimer.h"

class CSplashScene final : public CBaseScene {
public:
    static constexpr float kShowSeconds = 2.0f;

    static CSplashScene* scene() { return create(); }
    static CSplashScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // The four atlases in the frame cache; the pixel art sampled without filtering.
    static void setupResources();
    // Seeds the generator, loads the saves, makes the tables, preloads the sounds and starts the
    // server login (whose answer does not hold the splash).
    void setupGameData();
    // The opening when the story has not begun, else the shop.
    void nextScene();

    CSplashScene() = default;

private:
    CTimer mTimer;
};
