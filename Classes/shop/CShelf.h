// The row of display tables in the middle of the floor: one table per shelf the shop owns, the
// item on each stocked shelf with its units, and a frame round the selected one. A tap selects a
// shelf; a second tap on the selected shelf asks for another item for it.
//
// It only shows the shop record; the scene changes the stock through the rules and then calls
// update().
#pragma once

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

class CShopFloorDelegate;

class CShelf : public engine::Node {
public:
    static constexpr float kShelfWidth = 48.0f;
    static constexpr float kTileWidth = 16.0f;
    static constexpr float kTouchHalfHeight = 24.0f;
    static constexpr float kIconY = 4.0f;
    static constexpr float kNumberOffsetX = 10.0f;
    static constexpr float kNumberY = -10.0f;
    static constexpr size_t kTableCapacity = 32;
    static constexpr size_t kIconCapacity = 8;

    static const engine::Vec2 kPosition;

    static CShelf* create();
    bool init() override;

    void setDelegate(CShopFloorDelegate* delegate) { mpDelegate = delegate; }
    // Rebuilds the tables, icons and numbers from the shop record; the selection stays. Not a
    // per-frame step: the row is never scheduled, the node's own update stays as it is.
    void update();
    using engine::Node::update;
    // On screen; the screen's centre for a shelf not drawn.
    float getShelfCenterX(unsigned shelf) const;
    unsigned getSelectedShelf() const { return mSelectedShelf; }
    void setSelectedShelf(unsigned shelf);
    unsigned getShelfCount() const { return mShelfCount; }
    // A touch in the row's own coordinates.
    void onTouchEvent(const engine::Vec2& point);

    engine::SpriteBatchNode* getTableBatch() const { return mpTableBatch; }
    engine::SpriteBatchNode* getIconBatch() const { return mpIconBatch; }
    engine::Node* getNumberContainer() const { return mpNumberContainer; }
    engine::Sprite* getCursor() const { return mpCursor; }

    CShelf() = default;

private:
    // The centre of a shelf in the row's coordinates.
    float shelfX(unsigned shelf) const;
    void rebuildTables();
    void rebuildIcons();
    void rebuildNumbers();

    // Not retained: the scene owns the row.
    CShopFloorDelegate* mpDelegate = nullptr;
    // Owned by the row's tree.
    engine::SpriteBatchNode* mpTableBatch = nullptr;
    engine::SpriteBatchNode* mpIconBatch = nullptr;
    engine::Node* mpNumberContainer = nullptr;
    engine::Sprite* mpCursor = nullptr;
    unsigned mShelfCount = 0;
    unsigned mSelectedShelf = 0;
};
