/*
 * Runs the shop floor: it builds the floor, answers what its figures and windows report, and steps
 * the visitors, coins and rush frame by frame. A report that changes the records goes through the
 * rules first, and the shelves, windows and status bar are then refreshed. Pages and messages
 * mostly wait behind mCheck flags that update() works off in a fixed order. onExit(),
 * onEnterBackground(), onResumeFromBackground() and onEnterTransitionDidFinish() together keep
 * account of the sales made away, leaving out the time the scene was covered.
 */
#include "rules/CClockRules.h"
#include "rules/CMissionRules.h"
#include "rules/CSalesRules.h"
#include "rules/CStoryRules.h"
#include "shop/CShopScene.h"

#include <algorithm>
#include <cmath>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/Director.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "flow/CSceneFlow.h"
#include "frame/CUtility.h"
#include "platform/CPlatformUtility.h"
#include "rules/CSavedataUtility.h"
#include "rules/CFloorRules.h"
#include "shop/CAdviserWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CShelf.h"
#include "shop/CUpgradeWindow.h"
#include "shop/CShelfInfoWindow.h"
#include "shop/CShopAdviser.h"
#include "shop/CShopBackground.h"
#include "shop/CShopLayer.h"
#include "shop/CShopMoney.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CTreePause.h"
#include "shop/CVisitor.h"
#include "shop/CVisitorManager.h"
#include "shop/CVisitorSelector.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"
#include "story/StoryScreens.h"
#include "widgets/CCelebration.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CStatusBar.h"
#include "widgets/CTalkWindow.h"

namespace {

const engine::Vec2 kPosterPosition(55, 282);
constexpr float kPosterBadgeDrop = 2.0f;
const engine::Vec2 kYoungLadyStart(160, 58);
const engine::Vec2 kYoungLadyPlace(160, 154);
constexpr unsigned kFirstStoryNo = 0;

// The value that floats up from a collected coin.
const engine::Vec2 kValueRise(0, 20);
constexpr float kValueRiseSeconds = 0.1f;
constexpr float kValueHoldSeconds = 1.0f;
constexpr float kValueFadeSeconds = 0.1f;
// How many values may stand one above another, and the gap between two of them.
constexpr int kValueStackLines = 12;
constexpr float kValueLineGap = 1.0f;

// Our other games' store pages.
constexpr const char* kNewAppUrl = "https://www.tromelia.example/games/new";
constexpr const char* kSequelUrl = "https://www.tromelia.example/games/sequel";

} // namespace

CShopScene* CShopScene::scene() { return create(); }

CShopScene* CShopScene::create() { return engine::createAutoreleased<CShopScene>(); }

CShopScene::~CShopScene() {
    // The visitors' figures lie in the scene's tree; the registry lets go of them first.
    if (mpVisitorManager) mpVisitorManager->removeAll();
    if (mpMoneyManager) mpMoneyManager->removeAll();
}

bool CShopScene::init() {
    if (!CBaseScene::init()) return false;
    setTabBarEnable(true);
    setAdEnable(true);

    mpLayer = CShopLayer::create();
    if (!mpLayer) return false;
    mpLayer->setDelegate(this);
    addChild(mpLayer);

    mpBackground = CShopBackground::create();
    if (!mpBackground) return false;
    mpLayer->getBackgroundBatch()->addChild(mpBackground);

    mpShelf = CShelf::create();
    if (!mpShelf) return false;
    mpShelf->setDelegate(this);
    mpShelf->update();
    mpLayer->getShelfContainer()->addChild(mpShelf);

    mpAdviser = CShopAdviser::create();
    if (!mpAdviser) return false;
    mpAdviser->setDelegate(this);
    mpLayer->getCharacterBatch()->addChild(mpAdviser, kButlerZOrder);

    mpShelfWindow = CShelfInfoWindow::create();
    if (!mpShelfWindow) return false;
    mpShelfWindow->setDelegate(this);
    mpLayer->getWindowContainer()->addChild(mpShelfWindow);

    mpAdviserWindow = CAdviserWindow::createFromLayout();
    if (!mpAdviserWindow) return false;
    mpAdviserWindow->setDelegate(this);
    mpLayer->getWindowContainer()->addChild(mpAdviserWindow);

    mpStatusBar = CStatusBar::createFromLayout();
    if (!mpStatusBar) return false;
    mpStatusBar->updateAll();
    mpLayer->getWindowContainer()->addChild(mpStatusBar);

    // These three are not in the node tree, so the scene holds them by RefPtr and update() steps
    // each of them by hand.
    mpVisitorSelector = engine::RefPtr<CVisitorSelector>(CVisitorSelector::create());
    mpVisitorSelector->setDelegate(this);
    mpVisitorManager = engine::RefPtr<CVisitorManager>(CVisitorManager::create());
    mpMoneyManager = engine::RefPtr<CShopMoneyManager>(CShopMoneyManager::create());

    mpPoster = engine::Sprite::createWithSpriteFrameName("poster.png");
    mpPosterBadge = engine::Sprite::createWithSpriteFrameName("poster_new.png");
    if (!mpPoster || !mpPosterBadge) return false;
    mpPoster->setPosition(kPosterPosition);
    mpLayer->getBackgroundBatch()->addChild(mpPoster);

    mpPosterWindow = CPosterWindow::createFromLayout();
    if (!mpPosterWindow) return false;
    mpPosterWindow->setDelegate(this);
    mpLayer->getWindowContainer()->addChild(mpPosterWindow);

    const engine::Size posterSize = mpPoster->getContentSize();
    mpPosterBadge->setPosition({posterSize.width * 0.5f, posterSize.height - kPosterBadgeDrop});
    mpPoster->addChild(mpPosterBadge);

    scheduleUpdate();
    return true;
}

void CShopScene::onEnter() {
    CBaseScene::onEnter();
    // mReady is still false on the first entry, since it is set when that transition ends; a
    // return from a covering window therefore skips the setup below and keeps the floor as it
    // stood.
    if (mReady) {
        // Back from a window pushed over the shop.
        mCovered = false;
        mCheckTutorial = true;
        return;
    }
    setSelectedTab(CTabBar::kTabShop);
    // No member keeps her: once in the batch, the tree owns her, and without a figure the floor
    // opens all the same.
    if (CCharacter* lady = CCharacterFactory::sharedInstance()->characterWithNo(kYoungLadyNo)) {
        lady->setSpeedFactor(kYoungLadySpeed);
        lady->setPosition(kYoungLadyStart);
        mpLayer->getCharacterBatch()->addChild(lady);
        lady->moveTo(kYoungLadyPlace);
    }
    mCheckStory = true;
    mCheckTutorial = true;
    mCheckNewSoldier = true;
    // Raised on a first entry too, so that sales run up while no floor was there are settled by
    // the first checkAutoSells().
    mCheckAutoSells = true;
    mpVisitorSelector->setup();
    mpStatusBar->updateAll();
    setPosterNew();
    // A rush carried in from before (another tab, a story, the last run) goes on as it began: its
    // music and the butler's dance.
    const bool rush = SaveShop()->getFeverTime() > 0;
    if (rush) mpAdviser->startDance();
    PlayBgm(rush ? CShopSound::kBgmFever : CShopSound::kBgmShop);
}

void CShopScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    if (!mReady) {
        mReady = true;
        return;
    }
    // Back from a window: the time spent in it sells nothing, but a trip to the background made
    // meanwhile sells as it does from the floor, and is reported now.
    if (mCheckAutoSells) {
        releaseAwaySales();
    } else {
        Savedata()->floor().cancelAutoSells();
    }
}

void CShopScene::onExit() {
    CBaseScene::onExit();
    // The away sales start before the hold, and the hold marks the moment from which time spent
    // covered is to be taken out again.
    startAwaySales();
    mCovered = true;
    holdAwaySales();
}

void CShopScene::onEnterBackground() {
    if (mCovered) {
        releaseAwaySales();
    } else {
        startAwaySales();
    }
}

void CShopScene::startAwaySales() {
    // Sales made away and not reported yet go on as they are, to be reported on the floor.
    if (!mCheckAutoSells) Savedata()->sales().onStartAutoSells();
}

void CShopScene::onResumeFromBackground() {
    // Runs before the poster window and the badge are refreshed, so that both read records the
    // clock rules have already dealt with.
    Savedata()->clock().onTimeElapsed();
    if (mpPosterWindow->isShowing()) mpPosterWindow->followDay();
    mCheckAutoSells = true;
    if (mCovered) holdAwaySales();
    setPosterNew();
}

// Example: covered at 1000, to the background at 1060, back at 1660, uncovered at 1690. The
// release at 1060 postpones the sales by 60, the resume holds again from 1660, and the release at
// 1690 postpones by 30. Of 690 in all, 90 are taken out and the 600 in the background remain.
void CShopScene::holdAwaySales() { mAwaySalesHeldSince = Savedata()->clock().getCurrentTime(); }

void CShopScene::releaseAwaySales() {
    // Zero stands for no hold, so a second release in a row postpones nothing.
    if (mAwaySalesHeldSince == 0) return;
    // Both times are unsigned, so the test below also keeps the difference from wrapping to a huge
    // value.
    const unsigned now = Savedata()->clock().getCurrentTime();
    // A clock set back meanwhile holds nothing.
    if (now > mAwaySalesHeldSince) Savedata()->floor().postponeAutoSells(now - mAwaySalesHeldSince);
    mAwaySalesHeldSince = 0;
}

void CShopScene::pauseScene() {
    CBaseScene::pauseScene();
    // Visitors, coins and the butler's figure are paused one by one here; whatever is added to
    // this list needs its counterpart in resumeScene(), or it would stay paused.
    mpVisitorManager->pauseAll();
    mpMoneyManager->pauseAll();
    CTreePause::setPaused(mpAdviser->getFigure(), true);
}

void CShopScene::resumeScene() {
    CBaseScene::resumeScene();
    mpVisitorManager->resumeAll();
    mpMoneyManager->resumeAll();
    CTreePause::setPaused(mpAdviser->getFigure(), false);
    mpStatusBar->updateAll();
}

void CShopScene::update(float dt) {
    if (!mReady) return;
    // On the way out (the first story, a repayment's story, another tab), the scene coming in is
    // already the running one: a page shown now would open over it, and count as read.
    if (engine::Director::getInstance()->getRunningScene() != this) return;
    // A check that opens something returns true and ends the frame, so the pages come one at a
    // time and the rush, visitors and coins are not stepped in that frame. Each flagged check
    // lowers its own flag first; those behind it keep theirs and get their turn in a later frame.
    if (mCheckStory && checkStoryProgress()) return;
    if (mCheckTutorial && checkTutorial()) return;
    if (mCheckAutoSells && checkAutoSells()) return;
    // Has no flag of its own and so asks the rules in each frame that gets this far.
    if (checkBonus()) return;
    if (mCheckNewSoldier && checkNewSoldier()) return;
    updateFever(dt);
    mpVisitorSelector->update(dt);
    mpVisitorManager->update(dt);
    mpMoneyManager->update(dt);
    mpAdviser->update(dt);
}

bool CShopScene::checkStoryProgress() {
    mCheckStory = false;
    const char* message = nullptr;
    const char* actionTitle = nullptr;
    void (CShopScene::*action)() = nullptr;
    switch (Savedata()->floor().takeStoryPrompt()) {
    case CFloorRules::kPromptNone: return false;
    case CFloorRules::kPromptFirstStory: CSceneFlow::go(story_steps::kStory, kFirstStoryNo); return true;
    case CFloorRules::kPromptSequel:
    case CFloorRules::kPromptSequelReviewed:
        message = SaveUser()->getReviewConfirmed() ? shop_texts::kSequelMessageReviewed : shop_texts::kSequelMessage;
        actionTitle = shop_texts::kStoreTitle;
        action = &CShopScene::onJumpStore;
        break;
    case CFloorRules::kPromptNewApp:
        message = shop_texts::kNewAppMessage;
        actionTitle = shop_texts::kPlayTitle;
        action = &CShopScene::onNewApp;
        break;
    }
    CTalkWindow* window = TalkWindow();
    if (!window) return false;
    window->setupWithMessage(message, shop_texts::kCancelTitle);
    window->addButtonWithTitle(actionTitle, this, action);
    window->show();
    return true;
}

void CShopScene::onNewApp() { CPlatformUtility::openUrl(kNewAppUrl); }

void CShopScene::onJumpStore() { CPlatformUtility::openUrl(kSequelUrl); }

bool CShopScene::checkTutorial() {
    mCheckTutorial = false;
    CSavedataUtility* rules = Savedata();
    // The condition stands before showTutorialIfNeeded() each time, as that call opens the page
    // itself: tested the other way round, a page could open too early. At most one opens per call,
    // the first in this order.
    if (SaveUser()->getStoryProgress() != 0 &&
        rules->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialShopWelcome)) {
        return true;
    }
    if (mpShelfWindow->isShowing() && rules->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialChangeItem)) {
        // Fifteen units in all, five each of items 1, 2 and 3, handed out only when this page has
        // just been shown.
        for (unsigned item : {1u, 2u, 3u}) rules->sales().onGetItem(item, 5);
        return true;
    }
    if (SaveUser()->getTutorialFinished(CDatabaseGameParameter::kTutorialStockList) &&
        rules->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialWaitForCustomers)) {
        return true;
    }
    if (SaveUser()->getMoney() >= DatabaseGameParameter()->payPriceWithStoryProgress(1) &&
        rules->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialRepayment)) {
        return true;
    }
    return mpPosterWindow->isShowing() && rules->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialDailyTarget);
}

bool CShopScene::checkAutoSells() {
    mCheckAutoSells = false;
    // The coins' value stays in the pool, and what is left of the pool is dropped afresh below, so
    // coins left lying here would show the same money twice.
    mpMoneyManager->removeAllAndCleanup();
    const unsigned sold = Savedata()->sales().onFinishAutoSells();
    // Read after the away sales are finished, so that a lower figure afterwards is the settling's
    // doing, and the money shown then needs a refresh.
    const unsigned poolBefore = SaveShop()->getPoolMoney();
    const unsigned pool = Savedata()->floor().settleFloorPool();
    if (pool < poolBefore) mpStatusBar->updateMoney();
    if (pool != 0) dropMoney(pool, {ScreenWidthHalf(), CShelf::kPosition.y});
    setPosterNew();
    // Even with nothing sold, coins may have been dropped above; false just lets the frame go on.
    if (sold == 0) return false;
    ShowMessage(engine::format(shop_texts::kAwaySales, sold).c_str());
    mpShelf->update();
    mpStatusBar->updateAll();
    PlaySe(CShopSound::kSeRegister);
    return true;
}

bool CShopScene::checkBonus() {
    engine::RefPtr<CItemData> item = Savedata()->sales().takeNewBonusItem();
    if (!item) return false;
    // The kingdom has risen a level: the status bar shows it while the floor celebrates, and the
    // butler then says what the bonus brings.
    mpStatusBar->updateAll();
    mCheckNewSoldier = true;
    // The callback holds its own reference to the item, which must outlive this method: the
    // message is made when the celebration calls back.
    CCelebration::play(this, [item] {
        ShowMessage(engine::format(shop_texts::kBonusEarned, item->name.c_str(), item->bonusText().c_str()).c_str());
    });
    return true;
}

bool CShopScene::checkNewSoldier() {
    mCheckNewSoldier = false;
    if (!Savedata()->sales().checkNewSoldier()) return false;
    ShowMessage(shop_texts::kNewSoldier);
    return true;
}

void CShopScene::updateFever(float dt) {
    switch (Savedata()->floor().advanceFever(dt)) {
    // Idle leaves before the status bar is touched; the other three states all end in
    // updateFever().
    case CFloorRules::kFeverIdle: return;
    case CFloorRules::kFeverRunning: break;
    case CFloorRules::kFeverEnded:
        mpVisitorSelector->setup();
        // This is a request: the dance runs on until he lands at his place, while the music
        // changes at once.
        mpAdviser->endDance();
        PlayBgm(CShopSound::kBgmShop);
        break;
    case CFloorRules::kFeverStarted:
        mpVisitorSelector->setup();
        mpAdviser->startDance();
        ShowMessage(engine::format(shop_texts::kFeverStarted, SaveUser()->getName().c_str()).c_str());
        PlayBgm(CShopSound::kBgmFever);
        break;
    }
    mpStatusBar->updateFever();
}

void CShopScene::setPosterNew() { mpPosterBadge->setVisible(SaveToday()->getMissionNew()); }

void CShopScene::onPosterPushed() {
    mpPosterWindow->show(true);
    Savedata()->missions().markMissionsSeen();
    setPosterNew();
    // The daily target's tutorial requires the poster window to be showing, so it is worth asking
    // again now.
    mCheckTutorial = true;
    PlaySe(CShopSound::kSeClick);
}

void CShopScene::onTouchBegan(const engine::Vec2& point) {
    const engine::Vec2 onShelves = point - mpShelf->getPosition();
    mpMoneyManager->onTouchEvent(point);
    if (mpPosterWindow->isShowing() || mpAdviserWindow->isShowing()) return;
    mpShelf->onTouchEvent(onShelves);
    // Comes after the shelves, so another shelf can be tapped while the shelf window is open, but
    // the butler, the visitors and the poster cannot.
    if (mpShelfWindow->isShowing()) return;
    mpAdviser->onTouchEvent(point);
    mpVisitorManager->onTouchEvent(point);
    if (mpPoster->getPosition().distance(point) <= kPosterTouchRadius) onPosterPushed();
}

void CShopScene::onTouchMoved(const engine::Vec2& point) { mpMoneyManager->onTouchEvent(point); }

void CShopScene::onTouchEnded(const engine::Vec2&) {}

void CShopScene::refreshShelves() {
    mpShelf->update();
    mpShelfWindow->updateParameter();
}

void CShopScene::onShelfSelected(unsigned shelf) {
    mpShelfWindow->setup(shelf);
    if (!mpShelfWindow->isShowing()) mpShelfWindow->show(true);
    mCheckTutorial = true;
    PlaySe(CShopSound::kSeClick);
}

void CShopScene::onShelfWindowDismissed() { mpShelf->setSelectedShelf(0); }

void CShopScene::onMinusButtonPushed(unsigned shelf) {
    const unsigned stock = SaveShop()->getStock(shelf);
    // The stock is unsigned, so 0 - 1 would wrap to a huge number: 3 becomes 2, and 0 stays 0.
    Savedata()->sales().setItemToShelf(shelf, SaveShop()->getItem(shelf), stock > 0 ? stock - 1 : 0);
    refreshShelves();
}

void CShopScene::onPlusButtonPushed(unsigned shelf) {
    Savedata()->sales().setItemToShelf(shelf, SaveShop()->getItem(shelf), SaveShop()->getStock(shelf) + 1);
    refreshShelves();
}

void CShopScene::onReloadButtonPushed(unsigned shelf) {
    // No amount is given here, which leaves the number of units to the rules.
    Savedata()->sales().setItemToShelf(shelf, SaveShop()->getItem(shelf));
    refreshShelves();
}

void CShopScene::onItemSelectButtonPushed(unsigned shelf) {
    mpShelfWindow->dismiss(false);
    mpShelf->setSelectedShelf(0);
    CItemSelectWindow::pushOver(this, mItemKind, mItemSort);
    // Kept because onItemSelected() gets the item but not the shelf. The kind and sort it does get
    // are stored there and handed to the next window opened from here.
    mItemTargetShelf = shelf;
}

void CShopScene::onItemSelected(unsigned itemID, unsigned kind, unsigned sort) {
    Savedata()->sales().setItemToShelf(mItemTargetShelf, itemID);
    mpShelf->update();
    if (mpShelfWindow->isShowing()) mpShelfWindow->updateParameter();
    mItemKind = kind;
    mItemSort = sort;
}

void CShopScene::onVisitorArrived(CCharaData* chara, unsigned shelf) {
    CVisitor* visitor = CVisitor::createWithData(chara, shelf, this, SaveShop()->getFeverTime() > 0);
    if (!visitor) return;
    mpLayer->getCharacterBatch()->addChild(visitor->getCharacter());
    // Registered before he sets out: the manager steps him from update() until onVisitorReturned()
    // takes him off its list.
    mpVisitorManager->add(visitor);
    visitor->visit();
}

void CShopScene::onVisitorReturned(CVisitor* visitor) { mpVisitorManager->remove(visitor); }

bool CShopScene::onVisitorPurchased(unsigned shelf, bool sellNow) {
    const unsigned money = Savedata()->sales().onVisitorPurchased(shelf, sellNow);
    mpShelf->update();
    if (mpShelfWindow->isShowing()) mpShelfWindow->updateParameter();
    mpStatusBar->updateFever();
    if (money != 0) {
        dropMoney(money, {mpShelf->getShelfCenterX(shelf), CShelf::kPosition.y});
        PlaySe(CShopSound::kSeRegister);
    }
    // With the poster window open the player sees the missions change, so they are marked seen at
    // once; otherwise the badge tells of them.
    if (mpPosterWindow->isShowing()) {
        mpPosterWindow->setup();
        Savedata()->missions().markMissionsSeen();
    } else {
        setPosterNew();
    }
    return money != 0;
}

void CShopScene::dropMoney(unsigned value, const engine::Vec2& from) {
    auto moneys = CShopMoney::createMoneysWithValue(value);
    // The list runs from the largest down, so walking it backwards adds the small coins first and
    // the large ones end up on top: 110 adds the bronze and then the silver.
    for (auto it = moneys.rbegin(); it != moneys.rend(); ++it) {
        CShopMoney* money = it->get();
        mpLayer->getCharacterBatch()->addChild(money);
        money->pop(from);
        mpMoneyManager->add(money);
        money->setDelegate(this);
    }
}

void CShopScene::onMoneyTapped(CShopMoney* money, unsigned value) {
    // Held because the position is still read after the manager has let go of the coin.
    engine::RefPtr<CShopMoney> keep(money);
    mpMoneyManager->remove(money);
    showValueLabel(value, money->getPosition());
    Savedata()->sales().transferPoolingMoney(value);
    mpStatusBar->updateMoney();
    PlaySe(CShopSound::kSeCoin);
}

void CShopScene::showValueLabel(unsigned value, const engine::Vec2& at) {
    CSpriteFontLabel* label = CDappleFontLabel::create(engine::format("%u", value), CSpriteFontDapple::kDappleNormal);
    if (!label) return;
    const engine::Vec2 place = clearPlaceForValue(at + kValueRise, label->getWidth(), label->getFont()->getCharacterHeight());
    // The label comes to rest at place; it starts 20 lower and rises there. The list stores the
    // resting place, so a newer value is compared with where this one will be and not with where
    // it is now.
    label->setPosition(place - kValueRise);
    mpLayer->getWindowContainer()->addChild(label, kValueLabelZOrder);
    mValueLabels.push_back({engine::RefPtr<CSpriteFontLabel>(label), place});
    label->runAction(engine::Sequence::create({
        engine::MoveBy::create(kValueRiseSeconds, kValueRise),
        engine::DelayTime::create(kValueHoldSeconds),
        engine::FadeTo::create(kValueFadeSeconds, 0),
        engine::CallFuncN::create([this](engine::Node* node) { onValueLabelDismissed(node); }),
    }));
}

// A finger sweeping up a pile of coins would stack their values into one unreadable blot, so a new
// value moves up just above each one still floating where it would come to rest. Past a few lines
// the stack would climb off the floor, so a crowd beyond that stands where its coins were.
engine::Vec2 CShopScene::clearPlaceForValue(engine::Vec2 at, float width, float height) const {
    const engine::Vec2 where = at;
    for (int line = 0; line < kValueStackLines; ++line) {
        const auto blocking = std::find_if(mValueLabels.begin(), mValueLabels.end(), [&](const ValueLabel& other) {
            const engine::Vec2& o = other.restingPlace;
            return std::abs(o.x - at.x) < (width + other.label->getWidth()) / 2 && std::abs(o.y - at.y) < height;
        });
        if (blocking == mValueLabels.end()) return at;
        // With a height of 10, a value resting at 120 blocks a place at 115 and moves it to 120 +
        // 10 + 1 = 131. Each move goes up, to a place its blocker no longer overlaps, so the
        // search cannot swing back and forth.
        at.y = blocking->restingPlace.y + height + kValueLineGap;
    }
    return where;
}

void CShopScene::onValueLabelDismissed(engine::Node* label) {
    label->stopAllActions();
    // The list gives up its reference first; the tree still holds the label, so it is valid until
    // the last line takes it out.
    mValueLabels.erase(std::remove_if(mValueLabels.begin(), mValueLabels.end(),
                                      [label](const ValueLabel& v) { return v.label.get() == label; }),
                       mValueLabels.end());
    label->removeFromParent(true);
}

void CShopScene::onAdviserPushed() {
    mpAdviserWindow->show(true);
    PlaySe(CShopSound::kSeClick);
}

// The butler's window has closed itself; the purse has changed. The repayment is the game's
// milestone: celebrated before its story comes up. It stands even when the story cannot be
// played now (the game stopped meanwhile): the next visit tells it.
void CShopScene::onPayMoney(unsigned storyNo) {
    mpStatusBar->updateMoney();
    CCelebration::play(this, [storyNo] { CSceneFlow::go(story_steps::kStory, storyNo); });
}

void CShopScene::onSetItems() {
    mpShelf->update();
    mpStatusBar->updateMoney();
}

// The rush itself starts in the next frame, from the full points.
void CShopScene::onAdvertise() {
    mpStatusBar->updateGem();
    mpStatusBar->updateFever();
}

// The window gets the scene as the one to report to; the shelves and the money are redrawn in
// onUpgradeFinished() and not here.
void CShopScene::onUpgrade() { CUpgradeWindow::pushOver(this); }

void CShopScene::onUpgradeFinished() {
    mpShelf->update();
    mpStatusBar->updateMoney();
}

// The gems are the one figure refreshed; a bonus that paid money would need updateMoney() as well.
void CShopScene::onGotMissionBonus() { mpStatusBar->updateGem(); }
