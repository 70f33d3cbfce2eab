// The floor layer: four containers in drawing order (the floor and the poster, the shelves, the
// figures and coins, the windows) and the one touch entry of the floor, handed to the scene.
#pragma once

#include "engine/core/LayerColor.h"
#include "engine/render/SpriteBatchNode.h"

class CShopFloorDelegate;

class CShopLayer : public engine::LayerColor {
public:
    static constexpr const char* kAtlasTexture = "shopAtlas.png";
    static constexpr size_t kBatchCapacity = 1024;

    static CShopLayer* create();
    bool init() override;

    void setDelegate(CShopFloorDelegate* delegate) { mpDelegate = delegate; }

    engine::SpriteBatchNode* getBackgroundBatch() const { return mpBackgroundBatch; }
    engine::Node* getShelfContainer() const { return mpShelfContainer; }
    engine::SpriteBatchNode* getCharacterBatch() const { return mpCharacterBatch; }
    engine::Node* getWindowContainer() const { return mpWindowContainer; }

    // The floor claims every touch that nothing above took, so that moves and the lift follow.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    CShopLayer() = default;

private:
    // Not retained: the scene owns this layer.
    CShopFloorDelegate* mpDelegate = nullptr;
    // Owned by the layer's tree.
    engine::SpriteBatchNode* mpBackgroundBatch = nullptr;
    engine::Node* mpShelfContainer = nullptr;
    engine::SpriteBatchNode* mpCharacterBatch = nullptr;
    engine::Node* mpWindowContainer = nullptr;
};
