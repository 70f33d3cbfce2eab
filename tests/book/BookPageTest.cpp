// What a page shows of its dungeon's items, and how many pages the book has.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BookTestFixture.h"
#include "book/CBookButton.h"
#include "book/CBookPage.h"
#include "book/CBookToolBar.h"
#include "data/CDatabase.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/MenuItemSprite.h"
#include "rules/CSalesRules.h"
#include "support/RecordWriter.h"
#include "support/ScreenRects.h"
#include "widgets/CSpriteFontLabel.h"

namespace {

// Finds a place by its node path, such as "page1/item8". Page numbers here start at 1, while
// getPages() and setPage() count from 0. The result is null when the path leads nowhere or to
// another kind of node, which is how a test sees that an item is not on a page.
CBookButton* itemPlace(const scene_test::SceneHarness& game, unsigned page, unsigned itemID) {
    return dynamic_cast<CBookButton*>(game.find("page" + std::to_string(page) + "/item" + std::to_string(itemID)));
}

// Compares the frame objects themselves, so the sprite must hold the very frame the cache returns
// for that name. A null sprite counts as not showing it.
bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite && sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

TEST_F(BookTest, APageShowsItsDungeonsItemsFoundOrNotWithTheirProgressAndLight) {
    find(1, 7);                       // norm 10
    find(8, 5);                       // norm 3: earned
    // With its bonus taken, item 8 shows the light in place of a sales count; item 1, at 7 of 10,
    // shows the count and no light.
    Savedata()->sales().onGetBonus(8);
    find(9);                          // another dungeon's item
    ASSERT_NE(openBook(), nullptr);

    const auto items = DatabaseItem()->dataWithQuest(1);
    // The loop below uses the item's index for kItemPositions too, so both must have the same
    // length.
    ASSERT_EQ(items.size(), CBookPage::kItemPlaces);
    for (size_t place = 0; place < items.size(); ++place) {
        const unsigned id = items[place]->id;
        SCOPED_TRACE(id);
        CBookButton* button = itemPlace(game, 1, id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), CBookPage::kItemPositions[place]);
        const bool found = id == 1 || id == 8;
        EXPECT_EQ(button->getButton()->isTouchEnabled(), found);
        EXPECT_TRUE(shows(button->getPicture(), found ? items[place]->imageName() : "icon_question.png"));
        EXPECT_EQ(button->getNameLabel()->getString(), found ? items[place]->name : "?????");
        EXPECT_EQ(button->getLight() != nullptr, id == 8);
        EXPECT_EQ(button->getSalesLabel() != nullptr, id == 1);
        EXPECT_EQ(button->getNewBadge() != nullptr, found);
    }
    EXPECT_EQ(itemPlace(game, 1, 1)->getSalesLabel()->getString(), "7/10");
    EXPECT_EQ(itemPlace(game, 1, 9), nullptr) << "page 1 holds only the first dungeon";
    ASSERT_NE(itemPlace(game, 2, 9), nullptr);
    // Item 9 was found without a sales count, so its progress starts at 0.
    EXPECT_EQ(itemPlace(game, 2, 9)->getSalesLabel()->getString(), "0/15");

    auto* page1 = dynamic_cast<CBookPage*>(game.find("page1"));
    auto* page2 = dynamic_cast<CBookPage*>(game.find("page2"));
    ASSERT_TRUE(page1 && page2);
    // Two of the eight items are found, which is exactly 25%.
    EXPECT_EQ(page1->getCompletionLabel()->getString(), "25%");
    EXPECT_EQ(page2->getCompletionLabel()->getString(), "12%") << "1 of 8, truncated";
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(game.find("page1/dungeon")), "quest_icon_01.png"));
}

TEST_F(BookTest, TheStoryDecidesHowManyPagesThereAre) {
    struct Case {
        unsigned progress;
        size_t pages;
    };
    // Progress 9 gives the same six pages as progress 6: the count stops there however far the
    // story goes.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{6, 6}, Case{9, 6}}) {
        SCOPED_TRACE(c.progress);
        WriteUser()->setStoryProgress(c.progress);
        CBookScene* book = openBook();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->getPages().size(), c.pages);
        // getLastPage() is an index from 0, so six pages give 5.
        EXPECT_EQ(book->getLastPage(), c.pages - 1);
        EXPECT_EQ(book->getToolBar()->getTitleLabel()->getString(), DatabaseQuest()->rowWithID(1)->name);
        // A book opens on its first page, so there is nothing to the left, and something to the
        // right only from two pages on.
        EXPECT_FALSE(book->getToolBar()->getLeftButton()->isVisible());
        EXPECT_EQ(book->getToolBar()->getRightButton()->isVisible(), c.pages > 1);
    }
}

TEST_F(BookTest, OnlyThePageShownAndItsNeighboursAreDrawn) {
    WriteUser()->setStoryProgress(DatabaseQuest()->numData());
    CBookScene* book = openBook();
    ASSERT_NE(book, nullptr);
    // Index 3 is the fourth page: 2, 3 and 4 are visible, and the title comes from the row with ID
    // 4.
    book->setPage(3);
    for (unsigned index = 0; index < book->getPages().size(); ++index) {
        EXPECT_EQ(book->getPages()[index]->isVisible(), index >= 2 && index <= 4) << index;
    }
    EXPECT_EQ(book->getToolBar()->getTitleLabel()->getString(), DatabaseQuest()->rowWithID(4)->name);
}

// A page's places are made the first time it is shown or next to the page shown, and only once;
// the share of items found is on every page from the start.
TEST_F(BookTest, APagesItemPlacesAreMadeOnceWhenThePageFirstComesIntoReach) {
    WriteUser()->setStoryProgress(DatabaseQuest()->numData());
    // One of the eight items of the fifth dungeon, so that page has a share to show before its
    // places exist.
    find(DatabaseItem()->dataWithQuest(5).front()->id);
    CBookScene* book = openBook();
    ASSERT_NE(book, nullptr);
    // A page has other children as well, such as its dungeon picture, so only those that are item
    // places are counted.
    const auto placesOn = [book](unsigned index) {
        const auto& children = book->getPages()[index]->getChildren();
        return std::count_if(children.begin(), children.end(),
                             [](const auto& child) { return dynamic_cast<CBookButton*>(child.get()) != nullptr; });
    };
    const auto placesOnEveryPage = [&] {
        std::vector<long> places;
        for (unsigned index = 0; index < book->getPages().size(); ++index) places.push_back(placesOn(index));
        return places;
    };
    // The book opens on index 0, which brings its neighbour 1 into reach as well.
    EXPECT_EQ(placesOnEveryPage(), (std::vector<long>{8, 8, 0, 0, 0, 0}));
    // 1 of 8 is 12.5%, cut to 12, on a page that has no places yet.
    EXPECT_EQ(book->getPages()[4]->getCompletionLabel()->getString(), "12%");

    book->setPage(3);
    // Showing index 3 fills 2, 3 and 4, while 0 and 1 keep the places they had.
    EXPECT_EQ(placesOnEveryPage(), (std::vector<long>{8, 8, 8, 8, 8, 0}));
    book->setPage(5);
    // Going back to a page that was already filled would give 16 places there if they were made
    // again.
    book->setPage(0);
    // Round brackets make six entries of 8; braces would make the two entries 6 and 8.
    EXPECT_EQ(placesOnEveryPage(), (std::vector<long>(6, 8)));
}

// The widest sales count a place shows (one sale short of its bonus) stays inside the place's
// frame, off its border and off the item's picture.
TEST_F(BookTest, ASalesCountStaysInsideItsPlacesFrame) {
    constexpr float kFrameBorder = 4;
    const auto items = DatabaseItem()->dataWithQuest(1);
    // One sale short of the norm keeps the count on show: a norm of 10 gives "9/10".
    for (const auto& item : items) find(item->id, item->bonusNorm - 1);
    ASSERT_NE(openBook(), nullptr);
    for (const auto& item : items) {
        SCOPED_TRACE(item->name);
        CBookButton* place = itemPlace(game, 1, item->id);
        ASSERT_NE(place, nullptr);
        ASSERT_NE(place->getSalesLabel(), nullptr);
        // Button, glyphs and picture are all turned into screen rectangles first, as their own
        // positions are relative to different parents.
        const engine::Rect inside = testing_support::inset(testing_support::screenRect(place->getButton()), kFrameBorder);
        // Each glyph is a sprite of its own and is checked alone, so a single digit over the
        // border fails the test.
        for (const auto& glyph : place->getSalesLabel()->getGlyphSprites()) {
            const engine::Rect cell = testing_support::screenRect(glyph.get());
            EXPECT_TRUE(testing_support::liesInside(cell, inside));
            EXPECT_TRUE(testing_support::apart(cell, testing_support::screenRect(place->getPicture())));
        }
    }
}

// Every item of every dungeon found: no name under a place runs into its neighbour's or off the page.
TEST_F(BookTest, TheNamesUnderThePlacesKeepApartOnEveryPage) {
    WriteUser()->setStoryProgress(DatabaseQuest()->numData());
    for (unsigned itemID = 1; itemID <= DatabaseItem()->numData(); ++itemID) find(itemID);
    CBookScene* book = openBook();
    ASSERT_NE(book, nullptr);
    const engine::Rect page(0, 0, 320, 480);
    for (unsigned pageNo = 1; pageNo <= book->getPages().size(); ++pageNo) {
        // Places exist only once their page has come into reach, so without this step itemPlace
        // would return null for the later pages.
        book->setPage(pageNo - 1);
        // Starts empty for each page, since names on different pages are never seen in the same
        // spot together.
        std::vector<std::pair<std::string, engine::Rect>> names;
        for (const auto& item : DatabaseItem()->dataWithQuest(pageNo)) {
            CBookButton* place = itemPlace(game, pageNo, item->id);
            ASSERT_NE(place, nullptr) << item->name;
            engine::Rect name = place->getNameLabel()->getBoundingBox();
            // The label's box is relative to its place; adding the place's position moves it into
            // the page's coordinates, where it can be compared with the page and with other names.
            name.origin = name.origin + place->getPosition();
            EXPECT_TRUE(testing_support::liesInside(name, page)) << item->name;
            // Compares a name with those before it on the page, so each pair is checked once:
            // eight names give 28 pairs.
            for (const auto& [other, rect] : names) EXPECT_TRUE(testing_support::apart(name, rect)) << item->name << " / " << other;
            names.emplace_back(item->name, name);
        }
    }
}

} // namespace
