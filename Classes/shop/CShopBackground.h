// The floor boards of the shop, the cobbles of the street above them and the wall between.
#pragma once

#include "engine/render/Sprite.h"

class CShopBackground : public engine::Sprite {
public:
    static constexpr float kTileSize = 16.0f;
    static constexpr int kColumns = 20;
    static constexpr int kRows = 30;
    // Rows above this one are the street.
    static constexpr int kLastFloorRow = 16;
    static constexpr float kWallY = 291.0f;

    static CShopBackground* create();
    bool init() override;

    CShopBackground() = default;
};
