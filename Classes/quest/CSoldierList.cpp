/*
 * Lists the mercenary kinds for the shop's current grow level and passes the player's taps on to
 * the delegate. Cells call back into onHire and onFire with the id of their kind; the list itself
 * changes neither party nor money. The kinds are collected in setup, so a new grow level shows
 * only after setup has run again.
 */
#include "quest/CSoldierList.h"

#include <string>

#include "data/CDatabase.h"
#include "engine/ui/LayoutReader.h"
#include "frame/CUtility.h"
#include "quest/CQuestListDelegate.h"
#include "quest/CSoldierListCell.h"
#include "rules/CSavedataUtility.h"
#include "sound/CShopSound.h"

void CSoldierList::describeLayout(engine::LayoutBinder& binder) {
    binder.handler("onCancelButtonPushed", this, &CSoldierList::onCancelButtonPushed);
    binder.handler("onGoButtonPushed", this, &CSoldierList::onGoButtonPushed);
}

void CSoldierList::onLayoutLoaded() {
    // The kinds are collected before the frame is set up, so a table asking for its rows during
    // that call finds them.
    setup();
    setupFrame(kTableHeight);
}

void CSoldierList::setup() {
    // Clearing first lets setup be repeated without doubling the rows.
    mKinds.clear();
    for (const auto& row : DatabaseSoldier()->dataWithGrowLevel(SaveShop()->getGrowLevel())) mKinds.push_back(row);
}

void CSoldierList::onHire(unsigned kind) {
    if (getDelegate()) getDelegate()->onSoldierHired(kind);
    PlaySe(CShopSound::kSeClick);
}

void CSoldierList::onFire(unsigned kind) {
    if (getDelegate()) getDelegate()->onSoldierFired(kind);
    PlaySe(CShopSound::kSeClick);
}

void CSoldierList::onCancelButtonPushed(engine::Node*, engine::ControlEvent) {
    if (getDelegate()) getDelegate()->onSoldierSelectCancelled();
    PlaySe(CShopSound::kSeClick);
}

bool CSoldierList::onBackKey() {
    // Outside party forming the key is reported as not handled, and nothing is cancelled or
    // played.
    if (!getDelegate() || !getDelegate()->isHiringParty()) return false;
    onCancelButtonPushed(nullptr, engine::ControlEvent::TouchUpInside);
    return true;
}

void CSoldierList::onGoButtonPushed(engine::Node*, engine::ControlEvent) {
    if (getDelegate()) getDelegate()->onGoButtonPushed();
    PlaySe(CShopSound::kSeClick);
}

unsigned CSoldierList::numberOfCellsInTableView(engine::TableView*) { return static_cast<unsigned>(mKinds.size()); }

engine::Size CSoldierList::cellSizeForTable(engine::TableView*) { return {ScreenWidth(), CSoldierListCell::kHeight}; }

engine::TableViewCell* CSoldierList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // With no cell to reuse, the cast of null gives null as well, so one check covers both cases
    // before a new cell is made.
    auto* cell = dynamic_cast<CSoldierListCell*>(table->dequeueCell());
    if (!cell) cell = CSoldierListCell::create();
    if (!cell) return nullptr;
    cell->setList(this);
    // The row index goes through elementOfRow before it picks a kind, so idx must not be used on
    // mKinds directly. A reused cell still holds its former row, hence the refill on every
    // request.
    cell->setupWithData(mKinds[elementOfRow(static_cast<unsigned>(mKinds.size()), idx)].get());
    return cell;
}
