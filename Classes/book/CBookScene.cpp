/*
 * Lays the dungeons' pages side by side in a horizontal scroll view and keeps the tool bar and the
 * pages in step with it. The scroll position leads: an arrow only starts a scroll,
 * scrollViewDidScroll notices when another page reaches the middle and calls setPage, and
 * settlePages lines up a view at rest with the current page. Item presses arrive through the pages
 * and open the item card.
 */
#include "book/CBookScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "book/CBookLayer.h"
#include "book/CBookPage.h"
#include "book/CBookToolBar.h"
#include "book/CItemDetailWindow.h"
#include "engine/base/Format.h"
#include "engine/ui/ScrollView.h"
#include "frame/CUtility.h"
#include "data/CDatabase.h"
#include "rules/CSavedataUtility.h"
#include "rules/CSettingsRules.h"
#include "rules/CStoryRules.h"
#include "sound/CShopSound.h"

namespace {
const engine::Vec2 kDetailWindowPosition(0, 99);
} // namespace

CBookScene* CBookScene::scene() { return engine::createAutoreleased<CBookScene>(); }

bool CBookScene::init() {
    if (!CBaseScene::init()) return false;
    setTabBarEnable(true);
    setAdEnable(true);

    mpLayer = engine::RefPtr<CBookLayer>(CBookLayer::create());
    if (!mpLayer) return false;
    addChild(mpLayer.get());
    mpToolBar = engine::RefPtr<CBookToolBar>(CBookToolBar::create());
    if (mpToolBar) {
        mpToolBar->setName("toolBar");
        mpToolBar->setDelegate(this);
        mpToolBar->setAnchorPoint({0, 0});
        mpToolBar->setPosition({0, kToolBarY});
        mpLayer->getFrontNode()->addChild(mpToolBar.get());
    }

    // One page per dungeon the story has opened.
    const auto pageCount = static_cast<unsigned>(DatabaseQuest()->dataWithStoryProgress(SaveUser()->getStoryProgress()).size());
    engine::Node* container = engine::Node::create();
    // Only the number of opened dungeons is used, so their ids must run from 1 without a gap.
    // Stopping at the first missing page keeps index = questID - 1 true. On a screen 320 wide,
    // quest 3 stands at x = 640.
    for (unsigned questID = 1; questID <= pageCount; ++questID) {
        CBookPage* page = CBookPage::createWithQuest(questID, this);
        if (!page) break;
        page->setName(engine::format("page%u", questID));
        page->setPosition({(questID - 1) * ScreenWidth(), 0});
        container->addChild(page);
        mpPages.emplace_back(page);
    }
    // The check keeps the unsigned subtraction from wrapping when there are no pages.
    mLastPage = mpPages.empty() ? 0 : static_cast<unsigned>(mpPages.size()) - 1;

    // The view is shortened by kBottomSpace and raised by the same amount below, which leaves the
    // strip at the bottom free.
    const engine::Size viewSize(mpLayer->getContentSize().width, mpLayer->getContentSize().height - kBottomSpace);
    mpScrollView = engine::RefPtr<engine::ScrollView>(engine::ScrollView::create(viewSize));
    if (!mpScrollView) return false;
    mpScrollView->setName("pages");
    mpScrollView->setDirection(engine::ScrollView::Direction::Horizontal);
    mpScrollView->getContainer()->addChild(container);
    mpScrollView->setContainerSize({static_cast<float>(mpPages.size()) * ScreenWidth(), viewSize.height});
    mpScrollView->setAnchorPoint({0, 0});
    mpScrollView->setPosition({0, kBottomSpace});
    mpScrollView->setDelegate(this);
    mpLayer->getMiddleNode()->addChild(mpScrollView.get());

    mpDetailWindow = engine::RefPtr<CItemDetailWindow>(CItemDetailWindow::createFromLayout());
    if (mpDetailWindow) {
        mpDetailWindow->setPosition(kDetailWindowPosition);
        mpLayer->getFrontNode()->addChild(mpDetailWindow.get(), kDetailWindowZ);
    }
    return true;
}

void CBookScene::onEnter() {
    CBaseScene::onEnter();
    setSelectedTab(CTabBar::kTabBook);
    // Sets the arrows, the title and the first pages' item places, but does not move the scroll
    // view; settlePages does that if it rests elsewhere.
    setPage(0);
    PlayBgm(CShopSound::kBgmShop);
}

void CBookScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    scheduleUpdate();
    mTutorialPending = true;
}

void CBookScene::update(float dt) {
    // The first frame after the transition goes to the tutorial alone; the tool bar and the
    // settling start with the next one.
    if (mTutorialPending) {
        mTutorialPending = false;
        Savedata()->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialItemBook);
        return;
    }
    if (mpToolBar) mpToolBar->update(dt);
    settlePages();
}

void CBookScene::settlePages() {
    if (mpPages.empty() || !mpScrollView || mpScrollView->isDragging() || mpScrollView->isAnimating()) return;
    const float pageOffset = -ScreenWidth() * static_cast<float>(mCurrentPage);
    // On a screen 320 wide, page 2 belongs at -640, so a view resting at -655 is scrolled back.
    // The half point of tolerance keeps rounding from starting a new scroll every frame.
    if (std::fabs(mpScrollView->getContentOffset().x - pageOffset) >= 0.5f) scrollToPage(mCurrentPage);
}

void CBookScene::setPage(unsigned page) {
    if (mpToolBar) {
        mpToolBar->setLeftVisible(page != 0);
        mpToolBar->setRightVisible(page < mLastPage);
    }
    mCurrentPage = page;
    if (page < mpPages.size() && mpToolBar) mpToolBar->setTitle(mpPages[page]->getTitle());
    for (unsigned index = 0; index < mpPages.size(); ++index) {
        // The current page and its direct neighbours are in reach, so a neighbour has its items
        // before it slides into view. The casts matter: unsigned 0 - 1 would wrap around.
        const bool inReach = std::abs(static_cast<int>(index) - static_cast<int>(page)) < 2;
        if (inReach) mpPages[index]->addItemPlaces();
        mpPages[index]->setVisible(inReach);
    }
}

void CBookScene::scrollToPage(unsigned page) {
    // Rests the arrows while the view moves. mCurrentPage is left alone here and changes only once
    // the scroll passes the halfway point.
    if (mpToolBar) mpToolBar->disableButtonsInDuration(kArrowRestSeconds);
    if (mpScrollView) mpScrollView->setContentOffset({-ScreenWidth() * static_cast<float>(page), 0}, true);
}

void CBookScene::onLeftButtonPushed() {
    if (mCurrentPage != 0) scrollToPage(mCurrentPage - 1);
}

void CBookScene::onRightButtonPushed() {
    if (mCurrentPage < mLastPage) scrollToPage(mCurrentPage + 1);
}

void CBookScene::onItemButtonPushed(unsigned itemID) {
    // Only a new item changes the records: writing them out again, synced to the disk, would cost
    // this frame milliseconds for nothing.
    if (SaveItem()->isNew(itemID)) Savedata()->settings().markItemSeen(itemID);
    if (mpDetailWindow) {
        mpDetailWindow->setup(itemID);
        mpDetailWindow->show(true);
    }
    PlaySe(CShopSound::kSeClick);
}

void CBookScene::scrollViewDidScroll(engine::ScrollView* view) {
    // Finds the page under the middle of the screen. At 320 wide, an offset of -150 gives 0.97 and
    // page 0, while -170 gives 1.03 and page 1. The cast cuts towards zero, so a slight pull past
    // the first page still counts as page 0.
    const float position = (ScreenWidthHalf() - view->getContentOffset().x) / ScreenWidth();
    const int page = static_cast<int>(position);
    if (page < 0 || static_cast<unsigned>(page) > mLastPage) return;
    // Scrolling within one page changes nothing, so setPage runs only when the page differs.
    if (static_cast<unsigned>(page) != mCurrentPage) setPage(static_cast<unsigned>(page));
}
