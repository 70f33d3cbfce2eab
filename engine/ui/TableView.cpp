/*
 * Keeps cells only for the rows that overlap the view, by turning the container offset into a
 * stretch of row positions. reloadData() builds the table of row starts, which the later lookups
 * and the placing of cells read. Offset changes arrive in onScrolled(), where layoutCells()
 * recycles cells that left the stretch and then fills the gaps through the data source. Touch
 * handling sits on top: it remembers both a cell and its row, so a reload can swap the cell
 * without ending the tap.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/SlicedWork.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = createAutoreleased<TableView>();
    if (!table) return nullptr;
    table->setViewSize(viewSize);
    table->setDataSource(dataSource);
    // The view size is set first because the rows' layout is computed from it. Without a data
    // source nothing counts as loaded, so a later first reloadData() still starts at the top row.
    if (dataSource) table->reloadData();
    return table;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    mTableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

float TableView::offsetOfIndex(unsigned idx) const {
    if (mPositions.empty()) return 0;
    // An index past the last row gives the total length, the end of the rows.
    return mPositions[std::min<size_t>(idx, mPositions.size() - 1)];
}

long TableView::indexAtPosition(float position) const {
    const unsigned count = getNumberOfCells();
    if (count == 0 || position < 0 || position >= mPositions.back()) return -1;
    // Finds the first start beyond the position and steps back one. With starts 0, 40, 80 and
    // total 140, position 40 finds 80 at index 2 and gives row 1; position 140 is already outside.
    auto it = std::upper_bound(mPositions.begin(), mPositions.end(), position);
    return std::min<long>(static_cast<long>(it - mPositions.begin()) - 1, count - 1);
}

void TableView::recalculatePositions() {
    const unsigned count = mDataSource ? mDataSource->numberOfCellsInTableView(this) : 0;
    // The leading 0 stays even with no rows, so back() is valid and the row count comes out as 0.
    mPositions.assign(1, 0.0f);
    mPositions.reserve(static_cast<size_t>(count) + 1);
    for (unsigned i = 0; i < count; ++i) {
        const Size size = mDataSource->tableCellSizeForIndex(this, i);
        // A negative size counts as 0, which keeps the starts in ascending order as the binary
        // search in indexAtPosition() needs.
        mPositions.push_back(mPositions.back() + std::max(0.0f, isVertical() ? size.height : size.width));
    }
    const Size& view = getViewSize();
    setContainerSize(isVertical() ? Size(view.width, mPositions.back()) : Size(mPositions.back(), view.height));
}

void TableView::reloadData() {
    // The reloaded rows may be fewer, or others entirely: every cell goes back to the queue first, so
    // the data source can refill them.
    detachTouchedCell();
    // The indices are copied because recycleCell() erases from mUsed.
    std::vector<unsigned> shown;
    for (const auto& entry : mUsed) shown.push_back(entry.first);
    for (unsigned idx : shown) recycleCell(idx);

    const Vec2 oldOffset = getContentOffset();
    // Must be read before the container is resized. With a view of 100 and rows of 300 the minimum
    // is -200, so offset -150 has gap 50; if the rows grow to 340 the minimum is -240 and the
    // offset becomes -190.
    const float oldGapToTop = oldOffset.y - minContainerOffset().y;
    recalculatePositions();

    Vec2 offset;
    if (!mLoaded) {
        offset = isVertical() ? Vec2(0, minContainerOffset().y) : Vec2(0, 0);
    } else if (isVertical()) {
        offset = Vec2(oldOffset.x, minContainerOffset().y + oldGapToTop);
    } else {
        offset = oldOffset;
    }
    mLoaded = true;
    if (isAnimating() || isDragging()) {
        // The slide or the finger decides where the rows go; only the cells need refilling.
        layoutCells();
    } else {
        // Even an unchanged offset passes through onScrolled(), and that is what places the new
        // cells.
        setContentOffset(clampedOffset(offset));
    }
    reattachTouchedRow();
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (idx >= getNumberOfCells()) return;
    const bool touched = mTouchedIdx == static_cast<long>(idx);
    if (touched) detachTouchedCell();
    recycleCell(idx);
    placeCell(idx);
    if (touched) reattachTouchedRow();
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    auto it = mUsed.find(idx);
    return it == mUsed.end() ? nullptr : it->second.get();
}

TableViewCell* TableView::dequeueCell() {
    if (mFree.empty()) return nullptr;
    TableViewCell* cell = mFree.back().get();
    // The queue's reference becomes the caller's autoreleased one.
    cell->retain();
    cell->autorelease();
    mFree.pop_back();
    return cell;
}

void TableView::onScrolled() {
    layoutCells();
    ScrollView::onScrolled();
}

void TableView::layoutCells() {
    // A data source or delegate that scrolls the table from within a callback would re-enter here;
    // the nested call returns at once, so mUsed is not changed under the loops below.
    if (mLayingOut || !mDataSource) return;
    mLayingOut = true;
    const auto [low, high] = visibleSpan();

    std::vector<unsigned> outOfView;
    for (const auto& entry : mUsed) {
        if (!isRowInView(entry.first)) outOfView.push_back(entry.first);
    }
    for (unsigned idx : outOfView) recycleCell(idx);

    const unsigned count = getNumberOfCells();
    // low is negative when the content is pulled past its start or is shorter than the view; the
    // search then begins at row 0.
    long first = indexAtPosition(std::max(low, 0.0f));
    if (first >= 0) {
        for (unsigned idx = static_cast<unsigned>(first); idx < count && mPositions[idx] < high; ++idx) {
            if (!mUsed.count(idx)) placeCell(idx);
        }
    }
    mLayingOut = false;
}

std::pair<float, float> TableView::visibleSpan() const {
    const Vec2 offset = getContentOffset();
    const float low = isVertical() ? -offset.y : -offset.x;
    // An offset of -150 in a view 100 high shows the stretch from 150 to 250.
    return {low, low + (isVertical() ? getViewSize().height : getViewSize().width)};
}

bool TableView::isRowInView(unsigned idx) const {
    const auto [low, high] = visibleSpan();
    // Reads one entry past the row, so idx must be below the row count. Rows that merely touch an
    // edge of the view are out.
    return mPositions[idx + 1] > low && mPositions[idx] < high;
}

void TableView::placeCell(unsigned idx) {
    if (!isRowInView(idx)) return;
    // A long list is filled over several frames: nothing else of the game runs in between.
    SlicedWork::pausePoint();
    // A null cell leaves the row out of mUsed, so the next layout asks for it again.
    RefPtr<TableViewCell> cell(mDataSource->tableCellAtIndex(this, idx));
    if (!cell) return;
    // A data source that hands out a cell still shown for another row moves it here.
    for (auto it = mUsed.begin(); it != mUsed.end(); ++it) {
        if (it->second == cell) {
            mUsed.erase(it);
            break;
        }
    }
    cell->setIdx(idx);
    cell->setPosition(isVertical() ? Vec2(0, mPositions[idx]) : Vec2(mPositions[idx], 0));
    if (cell->getParent() != getContainer()) {
        cell->removeFromParent(false);
        getContainer()->addChild(cell.get());
    }
    mUsed[idx] = cell;
}

void TableView::recycleCell(unsigned idx) {
    auto it = mUsed.find(idx);
    if (it == mUsed.end()) return;
    // This reference keeps the cell alive once its map entry is gone.
    RefPtr<TableViewCell> cell = it->second;
    mUsed.erase(it);
    // Scrolled out of view while pressed: the tap is over.
    if (cell == mTouchedCell) releaseTouchedCell(false);
    // The delegate is told while the cell still has its index and parent.
    if (mTableDelegate) mTableDelegate->tableCellWillRecycle(this, cell.get());
    cell->reset();
    cell->removeFromParent(true);
    mFree.push_back(cell);
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    // A point that cannot be converted becomes -1, which matches no row; the touch can still
    // scroll the list.
    const Vec2 local = getContainer()->convertToNodeSpace(touch->getLocation()).value_or(Vec2(-1, -1));
    const long idx = indexAtPosition(isVertical() ? local.y : local.x);
    TableViewCell* cell = idx >= 0 ? cellAtIndex(static_cast<unsigned>(idx)) : nullptr;
    if (cell) {
        mTouchedCell.reset(cell);
        mTouchedIdx = idx;
        if (mTableDelegate) mTableDelegate->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    if (isDragging()) releaseTouchedCell(false);
}

void TableView::onTouchEnded(Touch* touch) {
    // The delegate may drop the whole list (a chosen item closes its window).
    RefPtr<TableView> self(this);
    // Read first, because the base class clears the dragging flag.
    const bool tap = !isDragging();
    ScrollView::onTouchEnded(touch);
    releaseTouchedCell(tap);
}

void TableView::onTouchCancelled(Touch* touch) {
    ScrollView::onTouchCancelled(touch);
    releaseTouchedCell(false);
}

void TableView::releaseTouchedCell(bool touched) {
    RefPtr<TableViewCell> cell = std::move(mTouchedCell);
    // The touch state is cleared before the delegate is called, so a reload made from a callback
    // finds no tap to carry over.
    mTouchedCell = nullptr;
    mTouchedIdx = -1;
    if (!cell || !mTableDelegate) return;
    mTableDelegate->tableCellUnhighlight(this, cell.get());
    if (touched) mTableDelegate->tableCellTouched(this, cell.get());
}

void TableView::detachTouchedCell() {
    if (!mTouchedCell) return;
    RefPtr<TableViewCell> cell = std::move(mTouchedCell);
    // mTouchedIdx is left set on purpose: reattachTouchedRow() finds the new cell by it.
    mTouchedCell = nullptr;
    if (mTableDelegate) mTableDelegate->tableCellUnhighlight(this, cell.get());
}

void TableView::reattachTouchedRow() {
    if (mTouchedIdx < 0 || mTouchedCell) return;
    TableViewCell* cell = cellAtIndex(static_cast<unsigned>(mTouchedIdx));
    if (!cell) {
        mTouchedIdx = -1;
        return;
    }
    mTouchedCell.reset(cell);
    if (mTableDelegate) mTableDelegate->tableCellHighlight(this, cell);
}

} // namespace engine
