// Turning the book's pages with the tool bar's arrows and with the finger.
#include "BookTestFixture.h"
#include "book/CBookToolBar.h"
#include "data/CDatabase.h"
#include "engine/render/LabelTTF.h"
#include "engine/services/NullAudioBackend.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

namespace {

// Opens the book for each test and waits out slides, so the tests read the page and offset of a
// book at rest.
class BookTurnTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        book = openBook();
        ASSERT_NE(book, nullptr);
        // The tests count on pages 0 to 2: with a page 320 points wide, the last one lies at
        // offset -640.
        ASSERT_EQ(book->getPages().size(), 3u);
    }

    // Where the page's content lies, after any slide has ended.
    float offsetX() const { return book->getScrollView()->getContentOffset().x; }
    void settle() { game.run(0.5f); }
    // A swipe across the dungeon picture, where no item button takes the finger.
    void swipe(float dx) { game.drag({60, 425}, {60 + dx, 425}, 10); }

    CBookScene* book = nullptr;
};

TEST_F(BookTurnTest, TheArrowsTurnOnePageAtATimeAndStopAtTheEnds) {
    EXPECT_FALSE(game.tap("toolBar/leftArrow")) << "hidden on the first page";

    struct Step {
        const char* arrow;
        unsigned page;
    };
    // The walk goes to the last page and back, so both ends are reached and each arrow is seen to
    // hide and come back.
    for (const Step step : {Step{"toolBar/rightArrow", 1}, Step{"toolBar/rightArrow", 2}, Step{"toolBar/leftArrow", 1},
                            Step{"toolBar/leftArrow", 0}}) {
        SCOPED_TRACE(step.arrow);
        ASSERT_TRUE(game.tap(step.arrow));
        settle();
        EXPECT_EQ(book->getCurrentPage(), step.page);
        EXPECT_FLOAT_EQ(offsetX(), -320.0f * step.page);
        // Pages count from 0 but quest rows from 1, so page 2 carries the name of row 3.
        EXPECT_EQ(book->getToolBar()->getTitleLabel()->getString(), DatabaseQuest()->rowWithID(step.page + 1)->name);
        EXPECT_EQ(book->getToolBar()->getLeftButton()->isVisible(), step.page > 0);
        EXPECT_EQ(book->getToolBar()->getRightButton()->isVisible(), step.page < 2);
    }
    EXPECT_EQ(game.audio().calls().back().name, "se_click.ogg");
}

TEST_F(BookTurnTest, TwoQuickTapsOnAnArrowTurnOnePage) {
    ASSERT_TRUE(game.tap("toolBar/rightArrow"));
    // No settle() comes between the two taps, so the second lands while the first turn is still
    // fresh. It finds the button, yet must not count: otherwise the book would rest on page 2.
    ASSERT_TRUE(game.tap("toolBar/rightArrow"));
    settle();
    EXPECT_EQ(book->getCurrentPage(), 1u);
    // Once the arrows have rested they turn again.
    ASSERT_TRUE(game.tap("toolBar/rightArrow"));
    settle();
    EXPECT_EQ(book->getCurrentPage(), 2u);
}

TEST_F(BookTurnTest, ADragTurnsThePageAndTheBookSettlesOnAWholePage) {
    // Half a page is 160 points, so 200 turns it and the 100 below does not.
    swipe(-200);
    settle();
    EXPECT_EQ(book->getCurrentPage(), 1u);
    EXPECT_FLOAT_EQ(offsetX(), -320.0f);

    swipe(-100);
    settle();
    EXPECT_EQ(book->getCurrentPage(), 1u) << "less than half a page springs back";
    EXPECT_FLOAT_EQ(offsetX(), -320.0f);

    // From page 1 the first swipe reaches page 2 and the second pulls against the end.
    swipe(-250);
    settle();
    swipe(-250);
    settle();
    EXPECT_EQ(book->getCurrentPage(), 2u) << "the last page is the end";
    EXPECT_FLOAT_EQ(offsetX(), -640.0f);

    // Three swipes for two pages: 2 to 1, 1 to 0, and one more against the first page.
    swipe(250);
    settle();
    swipe(250);
    settle();
    swipe(250);
    settle();
    EXPECT_EQ(book->getCurrentPage(), 0u) << "and the first page the other end";
    EXPECT_FLOAT_EQ(offsetX(), 0.0f);
}

} // namespace
