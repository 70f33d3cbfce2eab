#include "shop/CItemSelectCell.h"

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "shop/ShopTexts.h"

namespace {
constexpr const char* kFont = "rounded-mplus-1m-regular.ttf";
// Room at the right for the most units the store room holds ("999コ") and, on the line below,
// beside the longest price and popularity, for a bonus one sale short ("販売数ボーナス[29/30]").
constexpr float kStockX = 269;
constexpr float kBoxX = kStockX - 11;
constexpr float kBonusFontSize = 9;
} // namespace

CItemSelectCell* CItemSelectCell::create() { return engine::createAutoreleased<CItemSelectCell>(); }

bool CItemSelectCell::init() {
    if (!CShopTableViewCell::init()) return false;
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("icon_box.png");
    mpStock = engine::LabelTTF::create("", kFont, 16);
    mpBonus = engine::LabelTTF::create("", kFont, kBonusFontSize);
    if (!box || !mpStock || !mpBonus) return false;
    box->setScale(0.75f);
    box->setPosition(kBoxX, 31);
    mpStock->setColor({0, 0, 0});
    mpStock->setAnchorPoint({0, 0.5f});
    mpStock->setPosition(kStockX, 29);
    mpBonus->setColor({64, 64, 64});
    mpBonus->setAnchorPoint({1, 0.5f});
    mpBonus->setPosition(316, 10);
    addChild(box);
    addChild(mpStock);
    addChild(mpBonus);
    return true;
}

void CItemSelectCell::setStock(unsigned stock) { mpStock->setString(engine::format(shop_texts::kItemStock, stock)); }

void CItemSelectCell::setBonus(unsigned sold, unsigned norm) {
    mpBonus->setString(sold < norm ? engine::format(shop_texts::kItemBonusProgress, sold, norm)
                                   : std::string(shop_texts::kItemBonusDone));
}
