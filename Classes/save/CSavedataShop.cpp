/*
 * Reads and changes the shelves by id and turns the whole shop record into JSON and back. Getters
 * fall back to 0 when no shelf has the id; setters fetch the same unit from mShelves and apply the
 * limits first, because a unit stores whatever it is given. The add and sub methods go through
 * getter and setter, so they share the limits and the handling of unknown ids.
 */
#include "save/CSavedataShop.h"

CSavedataShop* CSavedataShop::create() {
    auto* record = new CSavedataShop();
    record->autorelease();
    return record;
}

unsigned CSavedataShop::getItem(unsigned id) const {
    const auto* shelf = _unitWithID(id);
    return shelf ? shelf->getItem() : 0;
}

// Changes the item alone; the shelf's stock and sell count stay as they were.
void CSavedataShop::setItem(unsigned id, unsigned item) {
    if (auto* shelf = mShelves.find(id)) shelf->setItem(item);
}

unsigned CSavedataShop::getStock(unsigned id) const {
    const auto* shelf = _unitWithID(id);
    return shelf ? shelf->getStock() : 0;
}

void CSavedataShop::setStock(unsigned id, unsigned stock) {
    if (auto* shelf = mShelves.find(id)) shelf->setStock(Clamped::clamp(stock, getStockMax()));
}

// With 8 on the shelf and a maximum of 10, adding 5 sums to 13 and stores 10.
void CSavedataShop::addStock(unsigned id, unsigned amount) { setStock(id, Clamped::sum(getStock(id), amount)); }

// The limit applies here too: with 25 on the shelf and a maximum since lowered to 10, taking 1
// leaves 10, not 24.
void CSavedataShop::subStock(unsigned id, unsigned amount) {
    setStock(id, Clamped::difference(getStock(id), amount));
}

unsigned CSavedataShop::getCountForSell(unsigned id) const {
    const auto* shelf = _unitWithID(id);
    return shelf ? shelf->getCountForSell() : 0;
}

void CSavedataShop::setCountForSell(unsigned id, unsigned count) {
    if (auto* shelf = mShelves.find(id)) shelf->setCountForSell(Clamped::clamp(count, kCountForSellLimit));
}

void CSavedataShop::subCountForSell(unsigned id, unsigned amount) {
    setCountForSell(id, Clamped::difference(getCountForSell(id), amount));
}

void CSavedataShop::_doSave(nlohmann::json& object) const {
    saveUint(object, mGrowLevel.get(), "grow");
    saveUint(object, mShelfLevel.get(), "shelf");
    saveUint(object, mStockMax.get(), "stockmax");
    saveUint(object, mPoolMoney.get(), "pool");
    saveUint(object, mFeverPoint.get(), "point");
    saveFloat(object, mFeverTime.get(), "time");
    saveUint(object, mBonusCharacterPoint.get(), "bonus");
    saveUint(object, mAutoSellsStartTime, "start");
    saveUint(object, mAutoSellsFinishTime, "finish");
    mShelves.save(object);
}

void CSavedataShop::_doLoad(const nlohmann::json& object) {
    loadUint(object, &mGrowLevel, "grow");
    loadUint(object, &mShelfLevel, "shelf");
    // Has to be read before the loop below, which cuts the shelves' stock to this maximum.
    loadUint(object, &mStockMax, "stockmax");
    loadUint(object, &mPoolMoney, "pool");
    loadUint(object, &mFeverPoint, "point");
    loadFloat(object, &mFeverTime, "time");
    loadUint(object, &mBonusCharacterPoint, "bonus");
    loadUint(object, &mAutoSellsStartTime, "start");
    loadUint(object, &mAutoSellsFinishTime, "finish");
    mShelves.load(object);
    // The shelves' limits live here, not in the units: held as their setters hold them.
    for (unsigned id = 1; id <= kShelfCount; ++id) {
        setStock(id, getStock(id));
        setCountForSell(id, getCountForSell(id));
    }
}
