// The main layer of the book and info tabs: the pale green page colour over the whole screen, with
// three planes in front of one another (back, middle for the page's contents, front for what
// stands over them). It claims every touch that reaches it, so nothing behind the page reacts.
#pragma once

#include "engine/core/LayerColor.h"

class CTabPageLayer : public engine::LayerColor {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;

    engine::Node* getBackNode() const { return mpBackNode; }
    engine::Node* getMiddleNode() const { return mpMiddleNode; }
    engine::Node* getFrontNode() const { return mpFrontNode; }

private:
    // Children of the layer.
    engine::Node* mpBackNode = nullptr;
    engine::Node* mpMiddleNode = nullptr;
    engine::Node* mpFrontNode = nullptr;
};
