// What the dungeon list, the mercenary list and the expedition log share: a layer read from a
// layout that hangs from just under the status read-out, its own buttons acting before the buttons
// in the rows, and a table view below them whose rows read from the top.
#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

class CQuestListDelegate;

class CQuestListFrame : public engine::Layer,
                        public engine::LayoutOwner,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
public:
    static constexpr float kTopGap = 174.0f;
    static constexpr int kListButtonTouchPriority = -130;
    static constexpr float kRowHeight = 44.0f;

    void setDelegate(CQuestListDelegate* delegate) { mpDelegate = delegate; }
    CQuestListDelegate* getDelegate() const { return mpDelegate; }
    engine::TableView* getTableView() const { return mpTableView; }

    // The vertical content offset, remembered by the scene between showings.
    float getOffset() const;
    void setOffset(float y);

    // Rows are touched only where a list says so.
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

protected:
    // The common frame, once the layout has loaded; the table is tableHeight high.
    void setupFrame(float tableHeight);
    // The element shown by row idx of a table that holds count rows.
    static unsigned elementOfRow(unsigned count, unsigned idx) { return count - 1 - idx; }

private:
    CQuestListDelegate* mpDelegate = nullptr;
    engine::TableView* mpTableView = nullptr;
};
