// What a table view shows. Row 0 is the LOWEST row of a vertical table: lists that read from the
// top map row r to element count - 1 - r.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/base/Types.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    // The size of every cell, unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView*) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned) { return cellSizeForTable(table); }
    // A cell for the row: take one from table->dequeueCell() when there is one, else make one.
    // Returning null leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
};

} // namespace engine
