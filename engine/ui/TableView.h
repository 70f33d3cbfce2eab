// A scroll view of equal or varying rows, asking its data source only for the rows in view and
// reusing the cells that scroll out.
//
// Vertical tables stack row 0 at the BOTTOM of the container and higher rows above it; horizontal
// tables put row 0 at the left. A new table (and a table whose rows were reloaded) shows its top
// row: reloadData() keeps the distance between the top of the rows and the top of the view, so a
// list that was read from the top stays there when rows come and go, and a list refreshed in place
// does not move.
//
// Taps: a touch that begins on a cell highlights it; if it then turns into a drag the cell is
// unhighlighted and the list scrolls; if it ends without dragging the cell is unhighlighted and
// touched (see TableViewDelegate). A tap follows its row, not its cell: reloading the rows or one row
// while the finger is down hands the highlight to the row's new cell, and the tap ends on it; only a
// row that no longer exists loses the tap.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
public:
    // Loads the rows at once when a data source is given.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { mDataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return mDataSource; }
    // Also receives the scroll notifications.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return mTableDelegate; }

    // Asks the data source again for the row count, the sizes and every visible cell.
    void reloadData();
    // Asks the data source again for one row, if it is in view.
    void updateCellAtIndex(unsigned idx);
    // The cell shown for the row, or null when the row is not in view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // A cell that scrolled out, for the data source to refill; null when none is waiting.
    TableViewCell* dequeueCell();
    unsigned getNumberOfCells() const { return static_cast<unsigned>(mPositions.empty() ? 0 : mPositions.size() - 1); }
    // Where the row starts along the scrolling axis, in container points.
    float offsetOfIndex(unsigned idx) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    void onScrolled() override;

private:
    bool isVertical() const { return getDirection() != Direction::Horizontal; }
    // The row at a point along the axis, in container points, or -1.
    long indexAtPosition(float position) const;
    // The stretch of the container along the axis that the view shows now: [low, high).
    std::pair<float, float> visibleSpan() const;
    // True when any part of the row lies in the visible stretch.
    bool isRowInView(unsigned idx) const;
    void recalculatePositions();
    void layoutCells();
    void placeCell(unsigned idx);
    void recycleCell(unsigned idx);
    void releaseTouchedCell(bool touched);
    // Around a reload: the touched cell is let go of (unhighlighted) but its row is remembered, and
    // afterwards the row's new cell takes the highlight, if the row is still there and in view.
    void detachTouchedCell();
    void reattachTouchedRow();

    TableViewDataSource* mDataSource = nullptr;
    TableViewDelegate* mTableDelegate = nullptr;
    // mPositions[i] is where row i starts along the axis; the last entry is the total length.
    std::vector<float> mPositions;
    std::map<unsigned, RefPtr<TableViewCell>> mUsed;
    std::vector<RefPtr<TableViewCell>> mFree;
    RefPtr<TableViewCell> mTouchedCell;
    // The row of the tap in progress, or -1.
    long mTouchedIdx = -1;
    bool mLoaded = false;
    bool mLayingOut = false;
};

} // namespace engine
