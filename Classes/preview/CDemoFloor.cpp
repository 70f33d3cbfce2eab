/*
 * Builds the floor once from the item ids. Floor tiles, wall, poster and counters go into one
 * batch on the shop atlas, in back-to-front order; the item pictures become children of the node
 * itself. The counter positions rest on mCounterCount, so it is set before the first table tile is
 * placed.
 */
#include "preview/CDemoFloor.h"

#include "data/CDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

namespace {

constexpr float kTile = 16.0f;
constexpr float kCounterWidth = 48.0f;
constexpr float kPicturesAboveCounter = 4.0f;
// 20 columns and 30 rows of 16 points cover 320 by 480.
constexpr int kColumns = 20;
constexpr int kRows = 30;

void addTile(engine::SpriteBatchNode* batch, const char* frame, float x, float y, const engine::Vec2& anchor) {
    // A frame that cannot be found only leaves its own tile out.
    if (engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frame)) {
        tile->setAnchorPoint(anchor);
        tile->setPosition(x, y);
        batch->addChild(tile);
    }
}

} // namespace

CDemoFloor* CDemoFloor::createWithItems(const std::vector<unsigned>& itemIds) {
    return engine::createAutoreleasedWith<CDemoFloor>(&CDemoFloor::initWithItems, itemIds);
}

bool CDemoFloor::initWithItems(const std::vector<unsigned>& itemIds) {
    if (!Node::init()) return false;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("shopAtlas.png", 1024);
    if (!batch) return false;
    addChild(batch);
    for (int row = 0; row < kRows; ++row) {
        const char* frame = row >= kFirstStreetRow ? "floor_outer.png" : "floor_01.png";
        for (int column = 0; column < kColumns; ++column) addTile(batch, frame, column * kTile, row * kTile, {0, 0});
    }
    addTile(batch, "wall.png", 0, kWallY, {0, 0.5f});
    addTile(batch, "poster.png", 55, 282, {0.5f, 0.5f});

    mCounterCount = itemIds.size();
    // Each 48-point counter takes three tiles, and the row is drawn as one long table: two
    // counters make six tiles, with the left end at k = 0, the right end at k = 5 and centres
    // between. No items means no tiles.
    const size_t tiles = 3 * mCounterCount;
    for (size_t k = 0; k < tiles; ++k) {
        const char* frame = k == 0 ? "table_left.png" : k + 1 == tiles ? "table_right.png" : "table_center.png";
        addTile(batch, frame, rowLeft() + kTile * static_cast<float>(k), kCounterY, {0, 0.5f});
    }
    // Item pictures live in the icon atlas, so they cannot join the floor's batch.
    for (size_t i = 0; i < mCounterCount; ++i) {
        CItemData* item = DatabaseItem()->dataWithID(itemIds[i]);
        // An unknown id leaves its counter bare; the others keep their places.
        if (!item) continue;
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(item->imageName())) {
            picture->setPosition(getCounterCenterX(i), kCounterY + kPicturesAboveCounter);
            addChild(picture);
        }
    }
    return true;
}

// Half a counter is taken off the screen's middle, 160, for each one: two counters start at 160 -
// 48 = 112 and end at 208.
float CDemoFloor::rowLeft() const { return 160 - kCounterWidth / 2 * static_cast<float>(mCounterCount); }

// With two counters the middles are 112 + 24 = 136 and 112 + 72 = 184. The index is not checked
// against the count.
float CDemoFloor::getCounterCenterX(size_t index) const {
    return rowLeft() + kCounterWidth * (static_cast<float>(index) + 0.5f);
}
