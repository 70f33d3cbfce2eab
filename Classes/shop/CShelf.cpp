/*
 * Draws the shop's shelves as a centred row and turns taps on it into a selection or a request to
 * the delegate. Shelves count from 1 and 0 means none, while x runs from the middle of the row.
 * The tables, icons, numbers, cursor and touch areas all take their place from the shelf count, so
 * update() has to store that count before anything is laid out. Until the first update() the count
 * is 0 and no shelf can be selected.
 */
#include "shop/CShelf.h"

#include <algorithm>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "frame/CUtility.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShopFloorDelegate.h"
#include "sound/CShopSound.h"
#include "widgets/CDappleFontLabel.h"

const engine::Vec2 CShelf::kPosition(160, 190);

CShelf* CShelf::create() { return engine::createAutoreleased<CShelf>(); }

bool CShelf::init() {
    if (!engine::Node::init()) return false;
    setPosition(kPosition);
    mpTableBatch = engine::SpriteBatchNode::create("shopAtlas.png", kTableCapacity);
    mpIconBatch = engine::SpriteBatchNode::create("iconAtlas.png", kIconCapacity);
    mpCursor = engine::Sprite::createWithSpriteFrameName("table_frame.png");
    mpNumberContainer = engine::Node::create();
    // The other methods use these four without null checks, so the row fails to build if one is
    // missing.
    if (!mpTableBatch || !mpIconBatch || !mpCursor || !mpNumberContainer) return false;
    mpCursor->setVisible(false);
    addChild(mpTableBatch);
    addChild(mpIconBatch);
    addChild(mpCursor);
    addChild(mpNumberContainer);
    return true;
}

// Half the row is taken off so that its middle falls on 0. With three shelves the centres are -48,
// 0 and 48.
float CShelf::shelfX(unsigned shelf) const {
    return kShelfWidth * shelf - kShelfWidth / 2 - kShelfWidth / 2 * mShelfCount;
}

void CShelf::update() {
    const unsigned count = SaveShop()->getShelfLevel();
    // Tables depend only on the number of shelves, so they are kept while it stays the same; icons
    // and numbers are redrawn on each call.
    if (count != mShelfCount) {
        mShelfCount = count;
        rebuildTables();
    }
    rebuildIcons();
    rebuildNumbers();
}

void CShelf::rebuildTables() {
    mpTableBatch->removeAllChildren(true);
    const unsigned tiles = 3 * mShelfCount;
    for (unsigned k = 0; k < tiles; ++k) {
        // Only the ends of the whole row get edge pieces. Two shelves make six tiles: tile 0 is
        // the left end, tile 5 the right, and 1 to 4 are centres.
        const char* frame = k == 0 ? "table_left.png" : k == tiles - 1 ? "table_right.png" : "table_center.png";
        engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frame);
        if (!tile) continue;
        tile->setAnchorPoint({0, 0.5f});
        // The anchor is on the left edge, so this is where the tile begins: with two shelves, tile
        // 0 starts at -48 and tile 5 at 32.
        tile->setPosition({kTileWidth * k - kShelfWidth / 2 * mShelfCount, 0});
        mpTableBatch->addChild(tile);
    }
}

void CShelf::rebuildIcons() {
    mpIconBatch->removeAllChildren(true);
    const CSavedataShop* shop = SaveShop();
    for (unsigned shelf = 1; shelf <= mShelfCount; ++shelf) {
        const CItemData* item = DatabaseItem()->rowWithID(shop->getItem(shelf));
        if (!item) continue;
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(item->imageName())) {
            icon->setPosition({shelfX(shelf), kIconY});
            mpIconBatch->addChild(icon);
        }
    }
}

void CShelf::rebuildNumbers() {
    mpNumberContainer->removeAllChildren(true);
    const CSavedataShop* shop = SaveShop();
    for (unsigned shelf = 1; shelf <= mShelfCount; ++shelf) {
        const unsigned stock = shop->getStock(shelf);
        if (stock == 0) continue;
        CSpriteFontLabel* number = CDappleFontLabel::create(engine::format("%u", stock), CSpriteFontDapple::kDappleSmall);
        if (!number) continue;
        number->setPosition({shelfX(shelf) + kNumberOffsetX, kNumberY});
        mpNumberContainer->addChild(number);
    }
}

float CShelf::getShelfCenterX(unsigned shelf) const {
    const auto& tiles = mpTableBatch->getChildren();
    // Zero is tested first because 3 * 0 - 1 would wrap round in unsigned arithmetic. Shelf 2
    // needs at least five tiles, its middle one having index 4.
    if (shelf == 0 || tiles.size() < 3 * shelf - 1) return ScreenWidthHalf();
    const engine::Node* middle = tiles[3 * shelf - 2].get();
    return getPosition().x + middle->getPosition().x + middle->getContentSize().width / 2;
}

void CShelf::setSelectedShelf(unsigned shelf) {
    // A number past the end selects the last shelf, and 0 clears the selection. The delegate is
    // not told from here, only from a touch.
    mSelectedShelf = std::min(shelf, mShelfCount);
    if (mSelectedShelf == 0) {
        mpCursor->setVisible(false);
        return;
    }
    mpCursor->setPosition({shelfX(mSelectedShelf), kIconY});
    mpCursor->setVisible(true);
}

void CShelf::onTouchEvent(const engine::Vec2& point) {
    const float halfRow = kShelfWidth / 2 * mShelfCount;
    const engine::Rect row(-halfRow, -kTouchHalfHeight, kShelfWidth * mShelfCount, 2 * kTouchHalfHeight);
    if (!row.containsPoint(point)) return;
    for (unsigned shelf = 1; shelf <= mShelfCount; ++shelf) {
        const engine::Rect area(shelfX(shelf) - kShelfWidth / 2, -kTouchHalfHeight, kShelfWidth, 2 * kTouchHalfHeight);
        if (!area.containsPoint(point)) continue;
        if (shelf == mSelectedShelf) {
            if (mpDelegate) mpDelegate->onItemSelectButtonPushed(shelf);
            PlaySe(CShopSound::kSeClick);
        } else {
            // Selected before the delegate hears of it, so getSelectedShelf() already gives the
            // new shelf during the call.
            setSelectedShelf(shelf);
            if (mpDelegate) mpDelegate->onShelfSelected(shelf);
        }
        // Stops at the first match, so a point on the edge between two shelves acts for one of
        // them only.
        return;
    }
}
