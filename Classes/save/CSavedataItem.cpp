/*
 * Reads and changes the per-item units by id. Getters and setters look the unit up first and treat
 * a null result as an item that is not there. The add and sub methods read through the getter and
 * write back through the setter, so the limits are applied in one place, and a load ends by
 * passing its values through the same setters.
 */
#include "save/CSavedataItem.h"

CSavedataItem* CSavedataItem::create(unsigned itemCount) {
    auto* record = new CSavedataItem(itemCount);
    // The caller owns no reference and must retain the record to keep it past the autorelease
    // pool.
    record->autorelease();
    return record;
}

void CSavedataItem::_doLoad(const nlohmann::json& object) {
    mUnits.load(object);
    // The units' limits live here, not in the units: held as their setters hold them.
    for (unsigned id = 1; id <= unitCount(); ++id) {
        // Ids start at 1, so the loop includes unitCount() itself. A loaded stock of 1500 becomes
        // 999 here.
        setStock(id, getStock(id));
        setTotalSellCount(id, getTotalSellCount(id));
    }
}

std::vector<engine::RefPtr<CItemSavedataUnit>> CSavedataItem::visibleUnits() const {
    // The filter sees the stored units but the caller gets copies, so changing one leaves the
    // record as it was.
    return mUnits.copiesWhere([](const CItemSavedataUnit& unit) { return unit.getVisible(); });
}

std::vector<engine::RefPtr<CItemSavedataUnit>> CSavedataItem::haveStockUnits() const {
    return mUnits.copiesWhere([](const CItemSavedataUnit& unit) { return unit.getStock() > 0; });
}

bool CSavedataItem::getVisible(unsigned id) const {
    const auto* unit = _unitWithID(id);
    return unit && unit->getVisible();
}

void CSavedataItem::setVisible(unsigned id, bool visible) {
    if (auto* unit = mUnits.find(id)) unit->setVisible(visible);
}

unsigned CSavedataItem::getStock(unsigned id) const {
    const auto* unit = _unitWithID(id);
    return unit ? unit->getStock() : 0;
}

void CSavedataItem::setStock(unsigned id, unsigned stock) {
    if (auto* unit = mUnits.find(id)) unit->setStock(Clamped::clamp(stock, kStockLimit));
}

void CSavedataItem::addStock(unsigned id, unsigned amount) { setStock(id, Clamped::sum(getStock(id), amount)); }

void CSavedataItem::subStock(unsigned id, unsigned amount) {
    // A plain unsigned 3 - 5 would wrap to 4294967294, which setStock would turn into a full stock
    // of 999.
    setStock(id, Clamped::difference(getStock(id), amount));
}

unsigned CSavedataItem::getTotalSellCount(unsigned id) const {
    const auto* unit = _unitWithID(id);
    return unit ? unit->getTotalSellCount() : 0;
}

void CSavedataItem::setTotalSellCount(unsigned id, unsigned count) {
    if (auto* unit = mUnits.find(id)) unit->setTotalSellCount(Clamped::clamp(count, kTotalSellLimit));
}

void CSavedataItem::addTotalSellCount(unsigned id, unsigned amount) {
    // 99990 plus 20 gives 100010, which the setter holds at 99999.
    setTotalSellCount(id, Clamped::sum(getTotalSellCount(id), amount));
}

bool CSavedataItem::isGotBonus(unsigned id) const {
    const auto* unit = _unitWithID(id);
    return unit && unit->isGotBonus();
}

void CSavedataItem::setGotBonus(unsigned id, bool got) {
    if (auto* unit = mUnits.find(id)) unit->setGotBonus(got);
}

bool CSavedataItem::isNew(unsigned id) const {
    const auto* unit = _unitWithID(id);
    return unit && unit->isNew();
}

void CSavedataItem::setNew(unsigned id, bool isNew) {
    if (auto* unit = mUnits.find(id)) unit->setNew(isNew);
}

unsigned CSavedataItem::getLastGetTime(unsigned id) const {
    const auto* unit = _unitWithID(id);
    // An unknown id also gives 0, so a caller cannot tell it from a stored 0.
    return unit ? unit->getLastGetTime() : 0;
}

void CSavedataItem::setLastGetTime(unsigned id, unsigned time) {
    if (auto* unit = mUnits.find(id)) unit->setLastGetTime(time);
}
