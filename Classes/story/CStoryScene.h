// A story told by the butler to the young lady, one line per tap; after the last line the game
// returns to the shop.
#pragma once

#include "flow/CBaseScene.h"
#include "story/CStoryDelegate.h"

class CStoryLayer;

class CStoryScene final : public CBaseScene, public CStoryDelegate {
public:
    // Null when the scene could not be made.
    static CStoryScene* sceneWithStoryNo(unsigned storyNo);
    virtual bool initWithStoryNo(unsigned storyNo);

    void onEnterTransitionDidFinish() override;
    // The last line has been read: back to the shop.
    bool onPartRead() override;

    CStoryLayer* getLayer() const { return mpLayer; }

    CStoryScene() = default;

private:
    // A child of the scene.
    CStoryLayer* mpLayer = nullptr;
};
