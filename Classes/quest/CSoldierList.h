// The mercenary kinds on offer at the kingdom's development level, plus the next locked one, with
// the buttons that cancel the party or send it off.
#pragma once

#include <vector>

#include "data/CSoldierData.h"
#include "engine/base/Ref.h"
#include "engine/ui/ControlEvent.h"
#include "flow/CBackKeyTarget.h"
#include "flow/TLayoutBacked.h"
#include "quest/CQuestListFrame.h"

class CSoldierList : public TLayoutBacked<CSoldierList, CQuestListFrame>, public CBackKeyTarget {
public:
    static constexpr const char* kClassName = "CSoldierList";
    static constexpr const char* kLayoutName = "SoldierList";
    static constexpr float kTableHeight = 212.0f;

    void setup();
    void onHire(unsigned kind);
    void onFire(unsigned kind);
    void onCancelButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onGoButtonPushed(engine::Node* sender, engine::ControlEvent event);
    // While the party is being formed: the cancel button.
    bool onBackKey() override;

    const std::vector<engine::RefPtr<CSoldierData>>& getKinds() const { return mKinds; }
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    CSoldierList() = default;

private:
    std::vector<engine::RefPtr<CSoldierData>> mKinds;
};
