// Told about taps on the cells of a table view. A tap is a touch that began on a cell and ended
// without turning into a drag: the cell is highlighted when the touch begins, unhighlighted when it
// ends, is cancelled or starts to scroll, and touched only after a tap.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // The cell leaves the screen and goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

} // namespace engine
