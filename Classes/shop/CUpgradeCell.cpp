/*
 * Adds a price label to the base shop row; init must succeed before setPrice, which writes
 * straight to that label.
 */
#include "shop/CUpgradeCell.h"

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "shop/ShopTexts.h"

CUpgradeCell* CUpgradeCell::create() { return engine::createAutoreleased<CUpgradeCell>(); }

bool CUpgradeCell::init() {
    if (!CShopTableViewCell::init()) return false;
    setImage("icon_hammer.png");
    mpPrice = engine::LabelTTF::create("", "rounded-mplus-1m-regular.ttf", 16);
    if (!mpPrice) return false;
    mpPrice->setColor({0, 0, 0});
    // Anchoring at the right edge pins it to x 310, so longer prices grow leftward.
    mpPrice->setAnchorPoint({1, 0.5f});
    mpPrice->setPosition(310, 29);
    addChild(mpPrice);
    return true;
}

void CUpgradeCell::setPrice(unsigned price) { mpPrice->setString(engine::format(shop_texts::kUpgradePrice, price)); }
