// The quest scene's one layer: the background, the figures and the read-outs in three nodes drawn
// in that order. It takes every touch that nothing in front of it took, so that nothing behind the
// quest tab reacts.
#pragma once

#include "engine/core/LayerColor.h"

class CQuestLayer : public engine::LayerColor {
public:
    static CQuestLayer* create();
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;

    engine::Node* getBackgroundNode() const { return mpBackgroundNode; }
    engine::Node* getCharacterNode() const { return mpCharacterNode; }
    engine::Node* getInterfaceNode() const { return mpInterfaceNode; }

    CQuestLayer() = default;

private:
    engine::Node* mpBackgroundNode = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::Node* mpInterfaceNode = nullptr;
};
