// Naming the shop: after the opening in a new game (on to the shop), or pushed from the info
// screen to rename it (back to the info screen when confirmed).
#pragma once

#include "flow/CBaseScene.h"
#include "story/CStoryDelegate.h"

class CNameEntryLayer;

class CNameEntryScene final : public CBaseScene, public CStoryDelegate {
public:
    static CNameEntryScene* create();
    bool init() override;

    // Set before the scene is pushed: confirming then pops back to where it came from.
    // Renaming offers a way back that keeps the name.
    void setRenamingMode(bool renaming);
    bool isRenamingMode() const { return mRenamingMode; }

    // The name is stored, or a renaming given up (the name as it was): back to where a renaming
    // came from, else on to the shop.
    bool onPartRead() override;

    CNameEntryLayer* getLayer() const { return mpLayer; }

    CNameEntryScene() = default;

private:
    // A child of the scene.
    CNameEntryLayer* mpLayer = nullptr;
    bool mRenamingMode = false;
};
