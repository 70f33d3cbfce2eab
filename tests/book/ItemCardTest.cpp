// The item card that a found item opens: what it shows, that it shields the page under it, and the
// "new" badge that goes once the item has been looked at.
#include <sys/stat.h>

#include <memory>
#include <string>

#include "BookTestFixture.h"
#include "book/CBookButton.h"
#include "book/CItemDetailWindow.h"
#include "data/CDatabase.h"
#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/services/NullAudioBackend.h"
#include "rules/CSalesRules.h"
#include "rules/CTutorialPresenter.h"
#include "sound/CShopSound.h"
#include "support/RecordWriter.h"
#include "support/ScreenRects.h"
#include "support/WrappedText.h"
#include "widgets/CProgressBar.h"
#include "widgets/CSpriteFontLabel.h"
#include "widgets/CTalkWindow.h"
#include "widgets/CTalkWindowTutorialPresenter.h"

namespace {

class ItemCardTest : public BookTest {
protected:
    // The records are written before the book opens. Item 1 has 7 sales, item 4 has 2, and item 8
    // has 3 plus its bonus; item 2 is left unfound for the test that needs one.
    void SetUp() override {
        BookTest::SetUp();
        find(1, 7);
        find(4, 2);
        find(8, 3);
        Savedata()->sales().onGetBonus(8);
        book = openBook();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so the tests use
        // book and card without checking them for null.
        ASSERT_NE(book, nullptr);
        card = book->getDetailWindow();
        ASSERT_NE(card, nullptr);
    }

    bool tapItem(unsigned itemID) { return game.tap("page1/item" + std::to_string(itemID) + "/button"); }
    // Lets 0.2 s of game time pass. It is called after closing as well as after opening, so that
    // isShowing() is read once the change is over.
    void waitForTheCard() { game.run(0.2f); }

    CBookScene* book = nullptr;
    CItemDetailWindow* card = nullptr;
};

TEST_F(ItemCardTest, TheCardIsHiddenUntilAFoundItemIsTouched) {
    EXPECT_FALSE(card->isShowing());
    ASSERT_TRUE(game.tap("page1/item2/button")) << "the place is on screen";
    waitForTheCard();
    EXPECT_FALSE(card->isShowing()) << "an item never found cannot be touched";
    EXPECT_TRUE(SaveItem()->isNew(1));
}

TEST_F(ItemCardTest, TouchingAFoundItemShowsItsCardAndTakesItsBadgeAwayForGood) {
    const CItemData* herb = DatabaseItem()->rowWithID(1);
    ASSERT_TRUE(tapItem(1));
    waitForTheCard();
    ASSERT_TRUE(card->isShowing());
    EXPECT_FLOAT_EQ(card->getWindowLayer()->getScale(), 1.0f);
    EXPECT_EQ(card->getName()->getString(), herb->name);
    EXPECT_EQ(card->getSellCount()->getString(), "販売数 7コ");
    EXPECT_EQ(card->getPriceLabel()->getString(), "30G");
    EXPECT_EQ(card->getText()->getString(), herb->text);
    EXPECT_EQ(card->getBonus()->getString(), herb->bonusText());
    EXPECT_EQ(card->getPopularity()->getString(), herb->popularityText());
    EXPECT_EQ(card->getProgressBar()->getText()->getString(), "7/10");
    EXPECT_FLOAT_EQ(card->getProgressBar()->getProgressRate(), 0.7f);
    EXPECT_EQ(game.audio().calls().back().name, "se_click.ogg");

    auto* herbPlace = dynamic_cast<CBookButton*>(game.find("page1/item1"));
    ASSERT_NE(herbPlace->getNewBadge(), nullptr);
    EXPECT_FALSE(herbPlace->getNewBadge()->isVisible());
    EXPECT_FALSE(SaveItem()->isNew(1));
    EXPECT_TRUE(SaveItem()->isNew(4)) << "only the item touched";

    CSceneFlow::openTab(CTabBar::kTabBook);
    game.step(2);
    // The place is looked up again because the earlier pointer belongs to the page from before the
    // tab was reopened. This time item 1 has no badge at all, as its record is no longer new.
    herbPlace = dynamic_cast<CBookButton*>(game.find("page1/item1"));
    ASSERT_NE(herbPlace, nullptr);
    EXPECT_EQ(herbPlace->getNewBadge(), nullptr) << "the next visit";
}

// The records are replaced whole (a new file renamed over the old one), so a write shows as a new
// file number.
ino_t fileNumber(const std::string& path) {
    // The new file exists before the old one is let go, so one write must change the number. After
    // two writes an old number may come back, so readings are taken around a single touch. 0 means
    // that stat() failed.
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(ItemCardTest, LookingAtANewItemIsRecordedAndLookingAgainWritesNothing) {
    const std::string items = game.dataFolder().file("item.dat");
    ASSERT_NE(fileNumber(items), 0u);
    struct Look {
        unsigned item;
        bool written;
    };
    // Each item is touched twice: the first look clears its new mark and must write, the second
    // finds nothing to change. Item 8 is left alone for the check after the reload.
    for (const Look look : {Look{1, true}, Look{1, false}, Look{4, true}, Look{4, false}}) {
        SCOPED_TRACE(look.item);
        const ino_t before = fileNumber(items);
        ASSERT_TRUE(tapItem(look.item));
        waitForTheCard();
        EXPECT_TRUE(card->isShowing());
        EXPECT_EQ(fileNumber(items) != before, look.written);
        // An open card takes the touches meant for the page, so it has to be closed before the
        // next tap.
        card->dismiss(true);
        waitForTheCard();
    }
    // Dropping the shared copy makes doLoad() read the files again; without it the checks below
    // could pass on what is still in memory.
    CSavedata::resetSharedSavedata();
    ASSERT_TRUE(Savedata()->doLoad());
    EXPECT_FALSE(SaveItem()->isNew(1));
    EXPECT_FALSE(SaveItem()->isNew(4));
    EXPECT_TRUE(SaveItem()->isNew(8)) << "never looked at";
}

TEST_F(ItemCardTest, AnItemWithItsBonusShowsComplete) {
    ASSERT_TRUE(tapItem(8));
    waitForTheCard();
    EXPECT_EQ(card->getProgressBar()->getText()->getString(), "COMPLETE");
    EXPECT_FLOAT_EQ(card->getProgressBar()->getProgressRate(), 1.0f);
}

TEST_F(ItemCardTest, ATouchOnTheCardDoesNotPressTheItemUnderItAndTheCardCloses) {
    ASSERT_TRUE(tapItem(1));
    waitForTheCard();
    // The place of item 4 lies under the open card.
    game.tapAt(scene_test::SceneHarness::centreOf(game.find("page1/item4/button")));
    waitForTheCard();
    // Had the touch gone through, the card would show item 4 and item 4 would have lost its new
    // mark; both are checked.
    EXPECT_EQ(card->getName()->getString(), DatabaseItem()->rowWithID(1)->name);
    EXPECT_TRUE(SaveItem()->isNew(4));

    ASSERT_TRUE(game.tap("mpWindowLayer/1")) << "the close button";
    waitForTheCard();
    EXPECT_FALSE(card->isShowing());

    ASSERT_TRUE(tapItem(4));
    waitForTheCard();
    EXPECT_TRUE(card->isShowing());
    EXPECT_EQ(card->getName()->getString(), DatabaseItem()->rowWithID(4)->name);
}

TEST_F(ItemCardTest, TheBookPlaysTheShopTuneAndShowsItsTutorialOnTheFirstVisitOnly) {
    EXPECT_EQ(CShopSound::sharedInstance()->getCurrentBgm(), CShopSound::kBgmShop);

    // The base fixture marks the tutorial as seen, so both the presenter and the cleared flag must
    // be in place before the tab is reopened. That visit sets the flag again, which is why the
    // next one shows no text.
    CTutorialPresenter::install(std::make_unique<CTalkWindowTutorialPresenter>());
    WriteUser()->setTutorialFinished(CDatabaseGameParameter::kTutorialItemBook, false);
    CSceneFlow::openTab(CTabBar::kTabBook);
    game.step(3);
    EXPECT_NE(game.find("mpTextLabel"), nullptr) << "the butler explains the book";
    EXPECT_TRUE(SaveUser()->getTutorialFinished(CDatabaseGameParameter::kTutorialItemBook));

    CSceneFlow::openTab(CTabBar::kTabBook);
    game.step(3);
    EXPECT_EQ(game.find("mpTextLabel"), nullptr);
}

TEST_F(ItemCardTest, EveryItemsWordsShowWholeInsideTheCardsFrame) {
    ASSERT_TRUE(tapItem(1));
    waitForTheCard();
    ASSERT_TRUE(card->isShowing());
    const engine::Rect frame = testing_support::screenRect(card->getFrame());
    for (unsigned itemID = 1; itemID <= DatabaseItem()->numData(); ++itemID) {
        const CItemData* item = DatabaseItem()->rowWithID(itemID);
        // setup() fills the open card directly, so items that were never found are covered too.
        // The frame is measured once, before the loop, which holds as long as its size does not
        // depend on the item.
        card->setup(itemID);
        EXPECT_EQ(card->getText()->getString(), item->text);
        EXPECT_TRUE(testing_support::readsAsSet(card->getText())) << item->name;
        EXPECT_TRUE(testing_support::liesInside(testing_support::screenRect(card->getText()), frame)) << item->name;
    }
}

} // namespace
