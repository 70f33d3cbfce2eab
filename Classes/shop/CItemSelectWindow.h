// The full-screen list from which the player chooses what goes on a shelf: the owned items with
// free units, all of them or only those still short of their sales bonus, in one of four orders.
// Every order is stable, so items that tie keep the order the list had before: sorting by price
// and then by stock leaves items of equal stock in price order.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ControlEvent.h"
#include "flow/TLayoutBacked.h"
#include "save/CItemSavedataUnit.h"
#include "shop/CShopListWindow.h"

namespace engine {
class ControlButton;
}
class CShopWindowDelegate;

class CItemSelectWindow final : public TLayoutBacked<CItemSelectWindow, CShopListWindow> {
public:
    enum nKind : unsigned {
        kKindNone = 0,
        kKindAll = 1,    // every item with free units
        kKindBonus = 2,  // only those whose sales bonus is still to earn
    };
    enum nSort : unsigned {
        kSortNone = 0,
        kSortNew = 1,      // the item found last first
        kSortPrice = 2,    // the dearest first
        kSortStock = 3,    // the most units still free to place first
        kSortPopular = 4,  // the easiest to sell first
    };

    static constexpr const char* kClassName = "CItemSelectWindow";
    static constexpr const char* kLayoutName = "ItemSelectWindow";

    // Creates the list with the filter and order the shop remembers and pushes it over the
    // current scene.
    static CItemSelectWindow* pushOver(CShopWindowDelegate* delegate, unsigned kind, unsigned sort);

    void setDelegate(CShopWindowDelegate* delegate) { mpDelegate = delegate; }
    void setKind(unsigned kind);
    void setSort(unsigned sort);
    unsigned getKind() const { return mKind; }
    unsigned getSort() const { return mSort; }

    // The unit shown in a row; rows count from the bottom, the list reads from the top.
    CItemSavedataUnit* saveUnitWithIndex(unsigned row) const;
    unsigned shownCount() const { return static_cast<unsigned>(mShownUnits.size()); }

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void onSegmentButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    CItemSelectWindow() = default;

private:
    using Units = std::vector<engine::RefPtr<CItemSavedataUnit>>;

    CDatabaseGameParameter::nTutorial tutorial() const override { return CDatabaseGameParameter::kTutorialStockList; }
    // Lights the button of the choice among its group.
    static void lightSegment(std::initializer_list<engine::ControlButton*> group, engine::ControlButton* chosen);

    engine::ControlButton* mpAllKind = nullptr;
    engine::ControlButton* mpBonusKind = nullptr;
    engine::ControlButton* mpNewSort = nullptr;
    engine::ControlButton* mpPriceSort = nullptr;
    engine::ControlButton* mpStockSort = nullptr;
    engine::ControlButton* mpPopSort = nullptr;

    Units mAllUnits;
    Units mShownUnits;
    unsigned mKind = kKindNone;
    unsigned mSort = kSortNew;
    // Not owned: the shop floor lies beneath the pushed window.
    CShopWindowDelegate* mpDelegate = nullptr;
};
