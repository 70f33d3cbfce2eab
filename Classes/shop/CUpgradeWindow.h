// The full-screen list of the shop's two improvements, one more shelf and one more unit on every
// shelf, each offered until it reaches its top. A row the player can afford asks for confirmation
// in the talk window; the rules then pay and record it, and the shop floor is told so that its
// shelves and money refresh.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ControlEvent.h"
#include "flow/TLayoutBacked.h"
#include "shop/CShopConfirmation.h"
#include "shop/CShopListWindow.h"
#include "shop/CUpgradeUnit.h"

namespace engine {
class Sprite;
}
class CShopWindowDelegate;
class CSpriteFontLabel;

class CUpgradeWindow final : public TLayoutBacked<CUpgradeWindow, CShopListWindow> {
public:
    static constexpr const char* kClassName = "CUpgradeWindow";
    static constexpr const char* kLayoutName = "UpgradeWindow";
    // Above this the money shows without its "G", to fit the header.
    static constexpr unsigned kMoneyWithUnitLimit = 9999999;

    // Creates the window for the shop and pushes it over the current scene.
    static CUpgradeWindow* pushOver(CShopWindowDelegate* delegate);

    void setDelegate(CShopWindowDelegate* delegate) { mpDelegate = delegate; }

    // Rebuilds the offers and the money display.
    void setup();
    CUpgradeUnit* unitWithIndex(unsigned row) const;
    unsigned unitCount() const { return static_cast<unsigned>(mUnits.size()); }

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // The talk window's answer to the confirmation.
    void onUpgrade();
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    CSpriteFontLabel* getMoneyLabel() const { return mpMoneyLabel; }

    CUpgradeWindow() = default;

private:
    CDatabaseGameParameter::nTutorial tutorial() const override { return CDatabaseGameParameter::kTutorialUpgrade; }

    engine::Sprite* mpMoneyIcon = nullptr;
    CSpriteFontLabel* mpMoneyLabel = nullptr;
    std::vector<engine::RefPtr<CUpgradeUnit>> mUnits;
    engine::RefPtr<CUpgradeUnit> mpSelectedUnit;
    // Not owned: the shop floor lies beneath the pushed window.
    CShopWindowDelegate* mpDelegate = nullptr;
    CShopConfirmation mConfirmation;
};
