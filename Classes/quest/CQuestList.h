// The dungeons the story has opened so far, one row each; a tap sends the party's leader there when
// the stamina covers the dungeon's cost.
#pragma once

#include <vector>

#include "data/CQuestData.h"
#include "engine/base/Ref.h"
#include "flow/TLayoutBacked.h"
#include "quest/CQuestListFrame.h"

class CQuestList : public TLayoutBacked<CQuestList, CQuestListFrame> {
public:
    static constexpr const char* kClassName = "CQuestList";
    static constexpr const char* kLayoutName = "QuestList";
    static constexpr float kTableHeight = 163.0f;

    void setup();
    // Refills the rows in view where they are, so the times count down under the finger.
    void reloadData();
    const std::vector<engine::RefPtr<CQuestData>>& getQuests() const { return mQuests; }

    void describeLayout(engine::LayoutBinder& binder) override;

    void onLayoutLoaded() override;

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    CQuestList() = default;

private:
    std::vector<engine::RefPtr<CQuestData>> mQuests;
};
