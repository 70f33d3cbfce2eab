// The wooden panel at the foot of the preview: a caption, the button that calls the butler, and a
// scrolling list of every item the shop can sell with its picture, name and price from the item
// table. Tapping a row lets the butler say his piece about the item.
#pragma once

#include <functional>
#include <vector>

#include "data/CItemData.h"
#include "engine/core/Node.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class TableView;
}

class CDemoItemPanel final : public engine::Node, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kHeight = 150.0f;
    static constexpr float kRowHeight = 34.0f;

    using TalkHandler = std::function<void()>;

    static CDemoItemPanel* create();
    bool init() override;

    // What the butler's button does.
    void setTalkHandler(TalkHandler handler) { mOnTalk = std::move(handler); }

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTable() const { return mpTable; }

    CDemoItemPanel() = default;

private:
    void addFrame();
    void addTalkButton();
    void onTalkButtonPushed(engine::Node* sender, engine::ControlEvent event);
    // The item shown in the row: rows count from the bottom, the list reads from the top.
    CItemData* itemAtRow(unsigned idx) const;

    std::vector<engine::RefPtr<CItemData>> mItems;
    engine::TableView* mpTable = nullptr;
    TalkHandler mOnTalk;
};
