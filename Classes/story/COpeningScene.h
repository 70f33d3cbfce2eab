// A new game's first scene after the splash: three texts that tell how the young lady came to open
// a shop, fading in one after another; a tap once all three are shown goes on to naming the shop.
#pragma once

#include "flow/CBaseScene.h"
#include "story/CStoryDelegate.h"

class COpeningLayer;

class COpeningScene final : public CBaseScene, public CStoryDelegate {
public:
    static COpeningScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // The texts have faded out: on to naming the shop.
    bool onPartRead() override;

    COpeningLayer* getLayer() const { return mpLayer; }

    COpeningScene() = default;

private:
    // A child of the scene.
    COpeningLayer* mpLayer = nullptr;
};
