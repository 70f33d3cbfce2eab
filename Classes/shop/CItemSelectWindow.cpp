/*
 * Lists the stocked items the player can still put on a shelf and passes the chosen one to the
 * delegate. The units are fetched once when the layout is loaded; setKind filters them into
 * mShownUnits, and setSort orders that list in place and reloads the table. The table callbacks
 * read only mShownUnits, through saveUnitWithIndex, so drawing and tapping agree on what a row
 * means. The kind and sort are handed back with the choice, and pushOver accepts them to open the
 * list the same way again.
 */
#include "shop/CItemSelectWindow.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TableView.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CItemSelectCell.h"
#include "shop/CShopWindowDelegate.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"

namespace {

constexpr const char* kSegmentFrame = "button_segment.png";
constexpr const char* kSegmentSelectedFrame = "button_segment_selected.png";

// Null when the database has no row for the unit's id; each user of the result tests for that.
const CItemData* rowOf(const CItemSavedataUnit& unit) { return DatabaseItem()->rowWithID(unit.getID()); }

unsigned priceOf(const CItemSavedataUnit& unit) {
    const CItemData* row = rowOf(unit);
    // A unit without a row counts as price 0 and so goes behind the priced ones in the descending
    // price order.
    return row ? row->price : 0;
}

unsigned difficultyOf(const CItemSavedataUnit& unit) {
    const CItemData* row = rowOf(unit);
    return row ? row->count : 0;
}

// Whether a goes before b in the order; ties are left to the stable sort.
std::function<bool(const CItemSavedataUnit&, const CItemSavedataUnit&)> orderOf(unsigned sort) {
    switch (sort) {
    case CItemSelectWindow::kSortNew:
        return [](const auto& a, const auto& b) { return a.getLastGetTime() > b.getLastGetTime(); };
    case CItemSelectWindow::kSortPrice:
        return [](const auto& a, const auto& b) { return priceOf(a) > priceOf(b); };
    // By the units a row shows: those on no shelf, which are the ones the player can still place.
    case CItemSelectWindow::kSortStock:
        return [](const auto& a, const auto& b) {
            return Savedata()->sales().getFreeStock(a.getID()) > Savedata()->sales().getFreeStock(b.getID());
        };
    case CItemSelectWindow::kSortPopular:
        // The one order that ascends: a row with count 2 goes before one with count 5.
        return [](const auto& a, const auto& b) { return difficultyOf(a) < difficultyOf(b); };
    // An empty function tests as false in setSort, which then leaves the units in the order they
    // have.
    default: return {};
    }
}

} // namespace

CItemSelectWindow* CItemSelectWindow::pushOver(CShopWindowDelegate* delegate, unsigned kind, unsigned sort) {
    CItemSelectWindow* window = createFromLayout();
    if (!window) return nullptr;
    window->setDelegate(delegate);
    // The kind goes first, since setKind rebuilds the list that setSort then orders.
    window->setKind(kind);
    window->setSort(sort);
    pushOnBareScene(window);
    return window;
}

void CItemSelectWindow::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpAllKind", mpAllKind);
    binder.member("mpBonusKind", mpBonusKind);
    binder.member("mpNewSort", mpNewSort);
    binder.member("mpPriceSort", mpPriceSort);
    binder.member("mpStockSort", mpStockSort);
    binder.member("mpPopSort", mpPopSort);
    // The cancel handler belongs to the base class, so the object is passed as that type to match
    // the member pointer.
    binder.handler("onCancelButtonPushed", static_cast<CShopListWindow*>(this), &CShopListWindow::onCancelButtonPushed);
    binder.handler("onSegmentButtonPushed", this, &CItemSelectWindow::onSegmentButtonPushed);
}

void CItemSelectWindow::onLayoutLoaded() {
    // Must be fetched before setKind, which fills the shown list from these units.
    mAllUnits = SaveItem()->haveStockUnits();
    setKind(kKindAll);
    addTable();
}

void CItemSelectWindow::setKind(unsigned kind) {
    if (kind == mKind) return;
    mKind = kind;
    // Rebuilt from all units rather than from those shown, so that going from the bonus filter
    // back to all brings the left-out items back. A kind that is neither of the two leaves the
    // list empty and no segment lit.
    mShownUnits.clear();
    if (kind == kKindAll || kind == kKindBonus) {
        for (const auto& unit : mAllUnits) {
            // Units standing on shelves are not free: an item with all its units placed is left
            // out under both filters.
            if (Savedata()->sales().getFreeStock(unit->getID()) == 0) continue;
            // The bonus filter keeps only items whose sales bonus is still to be earned.
            if (kind == kKindBonus && unit->isGotBonus()) continue;
            mShownUnits.push_back(unit);
        }
    }
    // The rebuilt list has lost its order. Setting mSort to kSortNone first gets a chosen order
    // past the equality test in setSort, so that it is applied again.
    const unsigned sort = std::exchange(mSort, kSortNone);
    setSort(sort);
    lightSegment({mpAllKind, mpBonusKind}, kind == kKindAll ? mpAllKind : kind == kKindBonus ? mpBonusKind : nullptr);
}

void CItemSelectWindow::setSort(unsigned sort) {
    if (sort == mSort) return;
    mSort = sort;
    if (auto before = orderOf(sort)) {
        // Works on the list as it stands, so ties keep their previous order: sorted by new and
        // then by price, items of equal price stay newest first.
        std::stable_sort(mShownUnits.begin(), mShownUnits.end(),
                         [&before](const auto& a, const auto& b) { return before(*a, *b); });
    }
    reloadTable();
    // Indexed by the sort value, with an empty first slot that lights nothing. The bound below
    // keeps a larger value, which pushOver would pass on untested, from reading past the end.
    engine::ControlButton* const buttons[] = {nullptr, mpNewSort, mpPriceSort, mpStockSort, mpPopSort};
    lightSegment({mpNewSort, mpPriceSort, mpStockSort, mpPopSort}, sort <= kSortPopular ? buttons[sort] : nullptr);
}

// Each button of the group is set back first, so at most one stays lit; a null choice leaves the
// whole group unlit. Buttons the layout did not bind are skipped.
void CItemSelectWindow::lightSegment(std::initializer_list<engine::ControlButton*> group, engine::ControlButton* chosen) {
    for (engine::ControlButton* button : group) {
        if (button) button->setBackgroundSpriteFrameForState(kSegmentFrame, engine::Control::State::Normal);
    }
    if (chosen) chosen->setBackgroundSpriteFrameForState(kSegmentSelectedFrame, engine::Control::State::Normal);
}

void CItemSelectWindow::onSegmentButtonPushed(engine::Node* sender, engine::ControlEvent) {
    // A null sender has to be turned away here, because it would compare equal to a button that
    // was never bound.
    if (isDismissed() || !sender) return;
    if (sender == mpAllKind) {
        setKind(kKindAll);
    } else if (sender == mpBonusKind) {
        setKind(kKindBonus);
    } else if (sender == mpNewSort) {
        setSort(kSortNew);
    } else if (sender == mpPriceSort) {
        setSort(kSortPrice);
    } else if (sender == mpStockSort) {
        setSort(kSortStock);
    } else if (sender == mpPopSort) {
        setSort(kSortPopular);
    }
}

CItemSavedataUnit* CItemSelectWindow::saveUnitWithIndex(unsigned row) const {
    // Rows run against the list: with 5 units, row 0 is index 4 and row 4 is index 0. The size
    // test comes first because the unsigned subtraction would wrap for a row beyond the end.
    return row < mShownUnits.size() ? mShownUnits[mShownUnits.size() - 1 - row].get() : nullptr;
}

unsigned CItemSelectWindow::numberOfCellsInTableView(engine::TableView*) { return shownCount(); }

engine::TableViewCell* CItemSelectWindow::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A recycled cell is reused when there is one; the cast of a null pointer gives null, which
    // leads to a new cell.
    auto* cell = dynamic_cast<CItemSelectCell*>(table->dequeueCell());
    if (!cell) cell = CItemSelectCell::create();
    const CItemSavedataUnit* unit = saveUnitWithIndex(idx);
    const CItemData* row = unit ? rowOf(*unit) : nullptr;
    if (!cell || !row) return cell;
    const CItemData& item = *row;
    cell->setImage(item.imageName());
    cell->setString(item.name);
    cell->setDetailString(engine::format(shop_texts::kItemDetail, item.price, item.popularityText().c_str()));
    // The free stock is read when the row is drawn, whereas the filter tested it when the list was
    // built.
    cell->setStock(Savedata()->sales().getFreeStock(unit->getID()));
    cell->setBonus(unit->getTotalSellCount(), item.bonusNorm);
    cell->layoutContents();
    return cell;
}

void CItemSelectWindow::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // Goes through the same reversed lookup as drawing, so the tap picks the item the row shows.
    const CItemSavedataUnit* unit = cell ? saveUnitWithIndex(cell->getIdx()) : nullptr;
    // Once the window is dismissed a further tap does nothing, so one opening reports at most one
    // choice.
    if (!unit || isDismissed()) return;
    if (mpDelegate) mpDelegate->onItemSelected(unit->getID(), mKind, mSort);
    dismiss();
    PlaySe(CShopSound::kSeClick);
}

