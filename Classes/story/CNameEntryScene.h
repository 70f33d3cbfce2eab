// Naming the shop: after the opening in a new game (on to the shop), or pushed from the info
// screen to rename it (back to the info screen when confirmed).
#pragma once

#include "flow/CBaseScene.h"

class CNameEntryLayer;

class CNameEntryScene final : public CBaseScene {
public:
    static CNameEntryScene* create();
    bool init() override;

    // Set before the scene is pushed: confirming then pops back to where it came from.
    // Renaming offers a way back that keeps the name.
    void setRenamingMode(bool renaming);
    bool isRenamingMode() const { return mRenamingMode; }

    // The name is stored.
    void onNameEntryFinished();
    // Renaming given up: back to where it came from, the name as it was.
    void onNameEntryCancelled();

    CNameEntryLayer* getLayer() const { return mpLayer; }

    CNameEntryScene() = default;

private:
    // A child of the scene.
    CNameEntryLayer* mpLayer = nullptr;
    bool mRenamingMode = false;
};
