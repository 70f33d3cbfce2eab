/*
 * Builds the whole backdrop once in init(), as child sprites of one placeholder sprite; a frame
 * that can't be made fails the creation.
 */
#include "shop/CShopBackground.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

CShopBackground* CShopBackground::create() { return engine::createAutoreleased<CShopBackground>(); }

bool CShopBackground::init() {
    if (!initWithSpriteFrameName("shop_dummy.png")) return false;
    const engine::Size size = getContentSize();
    // With a centred anchor, this puts the lower left corner on the parent's origin.
    setPosition({size.width / 2, size.height / 2});
    // The tiles sit in the background's own space, whose origin is its lower left corner.
    for (int row = 0; row < kRows; ++row) {
        // Rows 0 to 16 are boards, up to y = 272; rows 17 to 29 are street, up to 480.
        const char* frame = row > kLastFloorRow ? "floor_outer.png" : "floor_01.png";
        for (int column = 0; column < kColumns; ++column) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frame);
            if (!tile) return false;
            tile->setAnchorPoint({0, 0});
            tile->setPosition({kTileSize * column, kTileSize * row});
            addChild(tile);
        }
    }
    // Added after the tiles so that it covers the seam at 272.
    engine::Sprite* wall = engine::Sprite::createWithSpriteFrameName("wall.png");
    if (!wall) return false;
    wall->setAnchorPoint({0, 0.5f});
    wall->setPosition({0, kWallY});
    addChild(wall);
    return true;
}
