/*
 * Checks which rows a TableView gives cells to, where its content stands and what it reports while
 * it is scrolled, touched, reloaded and animated. Rows supplies the cells and logs what the table
 * asks for, and Journal logs what the table tells its delegate. A test makes the table with
 * makeTable and stores it in the fixture, because the helpers for shown rows and screen heights
 * read it from there. The expected offsets follow from the row height, the row count and the
 * height of the view.
 */
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

using namespace engine;

namespace ui_test {
namespace {

// The view is 200 high, so exactly five rows fit. Ten rows make 400, and the literal offsets in
// the tests rest on this: 200 - 400 = -200.
constexpr float kRowHeight = 40;

// Rows of one height; counts the cells it had to make and the rows it was asked for.
class Rows final : public TableViewDataSource {
public:
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return {300, kRowHeight}; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        asked.push_back(idx);
        // A cell from the queue is taken first and a new one is made only if there is none, so
        // made tells how many cells the table needed in all.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->setContentSize({300, kRowHeight});
            ++made;
        }
        return cell;
    }

    unsigned count = 10;
    int made = 0;
    std::vector<unsigned> asked;
};

class Journal final : public TableViewDelegate {
public:
    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        events.push_back("touched " + std::to_string(cell->getIdx()));
        // Runs inside the table's own touch handling. The event is logged first, while the cell is
        // sure to be there.
        if (removeOnTouch) table->removeFromParent();
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        events.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        events.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    std::vector<std::string> events;
    int scrolls = 0;
    bool removeOnTouch = false;
};

class TableViewTest : public UiTestScene {
protected:
    // The view covers x 10-310, y 100-300 of the screen: five rows at a time.
    TableView* makeTable(unsigned count) {
        // The count has to be right before the table is created, since the table takes its number
        // of rows from this source.
        rows.count = count;
        TableView* made = TableView::create(&rows, {300, 200});
        made->setPosition({10, 100});
        made->setDelegate(&journal);
        scene->addChild(made);
        step();
        return made;
    }
    // The rows that have a cell now.
    std::vector<unsigned> shownRows() const {
        std::vector<unsigned> shown;
        // A row outside the view has no cell, and cellAtIndex gives null for it.
        for (unsigned i = 0; i < table->getNumberOfCells(); ++i) {
            if (table->cellAtIndex(i)) shown.push_back(i);
        }
        return shown;
    }
    // The screen height of the middle of a row.
    float screenYOfRow(unsigned idx) const {
        // Adds the bottom of the view, the content's offset, the rows beneath and half a row. For
        // row 9 of ten in a new table that is 100 - 200 + 360 + 20 = 280.
        return 100 + table->getContentOffset().y + idx * kRowHeight + kRowHeight / 2;
    }

    Rows rows;
    Journal journal;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, RowZeroIsTheLowestAndANewTableShowsItsTopRows) {
    table = makeTable(10);
    EXPECT_EQ(table->getContainerSize(), Size(300, 400));
    // The offset is the height of the view less that of the rows. At -200 the lower 200 points,
    // rows 0 to 4, lie below the view.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -200));
    EXPECT_EQ(table->minContainerOffset(), Vec2(0, -200));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{5, 6, 7, 8, 9}));
    EXPECT_EQ(table->cellAtIndex(9)->getPosition(), Vec2(0, 360));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(rows.made, 5);
}

TEST_F(TableViewTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    table = makeTable(10);
    auto wheel = [this](Vec2 at, float notches) {
        // The wheel is only queued here; the step runs the frame that acts on it, so the offset is
        // read afterwards.
        Director::getInstance()->queueWheel(at, {0, notches});
        step();
        return table->getContentOffset().y;
    };
    EXPECT_EQ(wheel({160, 200}, -1), -200 + ScrollView::kWheelStep) << "towards the player: further down the list";
    EXPECT_EQ(wheel({160, 200}, 1), -200);
    EXPECT_EQ(wheel({160, 200}, 3), -200) << "held at the top";
    EXPECT_EQ(wheel({160, 350}, -1), -200) << "the pointer is above the view";
    EXPECT_EQ(wheel({160, 200}, -20), 0) << "held at the bottom";
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2, 3, 4}));
}

TEST_F(TableViewTest, AShortListSitsAtTheTopOfTheView) {
    table = makeTable(3);
    // Three rows are 120 high, which leaves 200 - 120 = 80 points free beneath them, so the offset
    // of a short list is positive.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 80));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_FLOAT_EQ(screenYOfRow(2) + kRowHeight / 2, 300) << "the top row touches the top of the view";

    // A tap below the rows, inside the view, touches no cell.
    tap({160, 150});
    // The rows begin at screen height 100 + 80 = 180, so the tap at 150 lies 30 points below them.
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(TableViewTest, CellsThatScrollOutAreReusedForTheRowsComingIn) {
    table = makeTable(10);
    rows.asked.clear();
    // Going from -200 to 0 leaves no row in common. Five cells are enough only if those of rows 5
    // to 9 are back in the queue before rows 0 to 4 are asked for.
    table->setContentOffset({0, 0});
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rows.made, 5) << "the five cells of the top rows serve the bottom ones";
    EXPECT_EQ(rows.asked, (std::vector<unsigned>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table->cellAtIndex(3)->getIdx(), 3u);

    // Halfway, a sixth row peeks in.
    table->setContentOffset({0, -20});
    // The view now shows 20 to 220 of the content, half of row 0 and half of row 5 included. The
    // five cells are all in use, so a sixth is made.
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(rows.made, 6);
}

TEST_F(TableViewTest, ReloadingKeepsTheTopOfTheRowsWhereItWas) {
    table = makeTable(10);
    rows.count = 12;
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -280));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{7, 8, 9, 10, 11}));

    // Scrolled 100 points down from the top, the list stays 100 points down when rows go.
    table->setContentOffset({0, -180});
    rows.count = 8;
    table->reloadData();
    // Twelve rows start at 200 - 480 = -280, so -180 is 100 points down. Eight rows start at 200 -
    // 320 = -120, and 100 points down from there is -20.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -20));
    // Fewer rows than the gap allows: the offset is brought into range.
    rows.count = 2;
    table->reloadData();
    // Keeping the 100 points would give 120 + 100 = 220, but two rows are shorter than the view
    // and have the one position 200 - 80 = 120.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 120));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1}));
}

TEST_F(TableViewTest, UpdatingOneRowAsksForThatRowAlone) {
    table = makeTable(10);
    rows.asked.clear();
    TableViewCell* before = table->cellAtIndex(7);
    table->updateCellAtIndex(7);
    EXPECT_EQ(rows.asked, std::vector<unsigned>{7});
    EXPECT_EQ(table->cellAtIndex(7), before) << "its own cell comes back from the queue";
    table->updateCellAtIndex(2);  // out of view
    table->updateCellAtIndex(10);  // no such row
    EXPECT_EQ(rows.asked, std::vector<unsigned>{7});
    EXPECT_EQ(table->cellAtIndex(2), nullptr);
}

TEST_F(TableViewTest, ATapTouchesTheCellAndADragScrollsInstead) {
    table = makeTable(10);
    tap({160, screenYOfRow(9)});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"highlight 9", "unhighlight 9", "touched 9"}));

    journal.events.clear();
    const float y = screenYOfRow(7);
    // The finger goes up by 60 and the content follows it, from -200 to -140. Once the touch has
    // become a drag the highlight is taken back and no "touched" follows.
    drag({160, y}, {160, y + 60});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"highlight 7", "unhighlight 7"}));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -140));

    // A wobble within the drag threshold is still a tap.
    journal.events.clear();
    // Both heights are worked out before the drag begins, with the offset of -140 left by the drag
    // above. Upwards the finger stays one point short of the threshold.
    drag({160, screenYOfRow(6)}, {165, screenYOfRow(6) + ScrollView::kDragThreshold - 1});
    EXPECT_EQ(journal.events.back(), "touched 6");
}

TEST_F(TableViewTest, ATapStraddlingAReloadEndsOnTheRowsNewCell) {
    // A list refreshed every second: the finger goes down before the tick and up after it.
    struct Case {
        const char* what;
        unsigned rowsAfter;
        bool oneRow;
        std::vector<std::string> expected;
    };
    // The first pair belongs to the old cell, which loses its highlight when it is replaced. The
    // row's new cell is highlighted in turn and receives the touch when the finger lifts. With
    // three rows left there is no row 8 to carry on with.
    const std::vector<Case> cases = {
        {"whole list reloaded", 10, false, {"highlight 8", "unhighlight 8", "highlight 8", "unhighlight 8", "touched 8"}},
        {"that row updated", 10, true, {"highlight 8", "unhighlight 8", "highlight 8", "unhighlight 8", "touched 8"}},
        {"the row is gone", 3, false, {"highlight 8", "unhighlight 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table = makeTable(10);
        journal.events.clear();
        const Vec2 at{160, screenYOfRow(8)};
        touches().touchBegan(1, at);
        rows.count = c.rowsAfter;
        if (c.oneRow) {
            table->updateCellAtIndex(8);
        } else {
            table->reloadData();
        }
        // With three rows, row 1 now lies at this height (100 + 80 + 40 + 20 = 240). It must not
        // be touched, because the touch belongs to the row it began on and not to the place.
        touches().touchEnded(1, at);
        EXPECT_EQ(journal.events, c.expected);
        // The next case makes a table of its own, so this one is taken out of the scene first.
        table->removeFromParent();
        step();
    }
}

TEST_F(TableViewTest, ACellTouchedMayCloseTheList) {
    table = makeTable(10);
    journal.removeOnTouch = true;
    tap({160, screenYOfRow(8)});
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, DraggedPastTheEndItSlidesBackOnlyWhenBouncing) {
    table = makeTable(10);
    const float y = screenYOfRow(7);
    drag({160, y}, {160, y - 100});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300)) << "bouncing lets the finger pull past the end";
    EXPECT_TRUE(table->isAnimating());
    // Turns the duration into frames at 60 a second. The cast rounds down, and two more frames
    // make sure that the slide has ended.
    step(int(ScrollView::kAnimationDuration * 60) + 2);
    EXPECT_FALSE(table->isAnimating());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -200));

    table->setBounceable(false);
    // The slide has brought the list back to -200, so y is again the middle of row 7.
    drag({160, y}, {160, y - 100});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -200));
    EXPECT_FALSE(table->isAnimating());
}

TEST_F(TableViewTest, AnAnimatedOffsetEndsExactlyOnItsTarget) {
    table = makeTable(10);
    // Making the table may already have reported scrolling, so only what comes after this is
    // compared.
    const int scrollsBefore = journal.scrolls;
    table->setContentOffset({0, -100}, true);
    EXPECT_TRUE(table->isAnimating());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -200)) << "nothing moves before the first frame";
    step(int(ScrollView::kAnimationDuration * 60) + 2);
    EXPECT_FALSE(table->isAnimating());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
    EXPECT_GT(journal.scrolls, scrollsBefore + 1) << "the delegate hears every step of the slide";
    // At -100 the view shows 100 to 300 of the content. Row 2 (80-120) and row 7 (280-320) are cut
    // in half, and both need a cell.
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{2, 3, 4, 5, 6, 7}));

    // A touch stops the slide where it is.
    table->setContentOffset({0, 0}, true);
    // One frame gets the slide under way without finishing it, so the touch finds it moving.
    step();
    touches().touchBegan(1, {160, 200});
    EXPECT_FALSE(table->isAnimating());
    const Vec2 stopped = table->getContentOffset();
    touches().touchCancelled(1);
    // Gives a slide that had only paused time to go on; the offset must still be the one noted at
    // the touch.
    step(20);
    EXPECT_EQ(table->getContentOffset(), stopped);
}

} // namespace
} // namespace ui_test
