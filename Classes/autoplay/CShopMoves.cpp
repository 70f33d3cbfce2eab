#include "autoplay/CShopMoves.h"

#include <functional>
#include <string>

#include "autoplay/CFinger.h"
#include "autoplay/CNewGameMoves.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
#include "engine/ui/TableView.h"
#include "rules/CSavedataUtility.h"
#include "shop/CAdviserWindow.h"
#include "shop/CShopAdviser.h"
#include "shop/CItemSelectWindow.h"
#include "shop/CShelf.h"
#include "shop/CShelfInfoWindow.h"
#include "shop/CShopMoney.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CShopScene.h"
#include "shop/CUpgradeWindow.h"

namespace {

// Visitors come every few seconds; a shelf of ten sells out within a couple of minutes.
constexpr float kSellingPatience = 300.0f;
// One more shelf and one more unit on every shelf.
constexpr unsigned kUpgradeRows = 2;

CShopScene* shopOnStage() { return player_eyes::sceneOnStage<CShopScene>(); }

template <class TWindow>
TWindow* windowOnTop() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* window = dynamic_cast<TWindow*>(child.get())) return window;
    }
    return nullptr;
}

CItemSelectWindow* itemListOnTop() { return windowOnTop<CItemSelectWindow>(); }

bool butlersWindowSteady() {
    CShopScene* shop = shopOnStage();
    return shop && shop->getAdviserWindow() && shop->getAdviserWindow()->isSteady();
}

// Opens the butler's window and presses one of its buttons.
void appendButlersButton(std::vector<CPlayMove>& moves, CFinger& finger, std::string name, int tag,
                         std::function<bool()> done) {
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabShop, [] { return shopOnStage() != nullptr; }));
    moves.emplace_back(
        "tap the butler", [] { return shopOnStage() && shopOnStage()->isReady(); },
        [&finger] {
            finger.tapAt(shopOnStage()->getAdviser()->getPosition());
            return true;
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return butlersWindowSteady(); });
    moves.emplace_back(
        std::move(name), [] { return butlersWindowSteady(); },
        [&finger, tag] {
            return finger.tapIfShown(CScreenReader::findBelow(shopOnStage()->getAdviserWindow(), std::to_string(tag)));
        },
        CPlayMove::kDefaultPatienceSeconds, std::move(done));
}

// Presses the action button of the butler's question.
CPlayMove agreeTo(CFinger& finger, std::string what) {
    CPlayMove agree(
        "agree to " + what, [] { return player_eyes::questionAsked() != nullptr; },
        [&finger] { return finger.tapIfShown(player_eyes::questionAsked()->getAddedButton()); }, CPlayMove::kDefaultPatienceSeconds,
        [] { return player_eyes::questionAsked() == nullptr; });
    agree.answersQuestion = true;
    return agree;
}

bool shelfWindowShown() {
    CShopScene* shop = shopOnStage();
    return shop && shop->getShelfWindow() && shop->getShelfWindow()->isShowing();
}

engine::Vec2 shelfSpot(CShopScene* shop, unsigned shelf) {
    return {shop->getShelf()->getShelfCenterX(shelf), CShelf::kPosition.y};
}

const CShopMoney* lyingCoin(CShopScene* shop) {
    for (const auto& coin : shop->getMoneyManager()->getMoneys()) {
        if (coin->getState() == CShopMoney::kStateLying) return coin.get();
    }
    return nullptr;
}

} // namespace

void CShopMoves::appendStocking(std::vector<CPlayMove>& moves, CFinger& finger, unsigned shelf) {
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabShop, [] { return shopOnStage() != nullptr; }));
    moves.emplace_back(
        "tap the shelf", [] { return shopOnStage() && shopOnStage()->isReady(); },
        [&finger, shelf] {
            finger.tapAt(shelfSpot(shopOnStage(), shelf));
            return true;
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return shelfWindowShown(); });
    // A second tap on the shelf whose window is open asks for its item.
    moves.emplace_back(
        "tap it again for the item list", [] { return shelfWindowShown(); },
        [&finger, shelf] {
            finger.tapAt(shelfSpot(shopOnStage(), shelf));
            return true;
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return itemListOnTop() != nullptr; });
    moves.emplace_back(
        "choose the list's top item",
        [] {
            CItemSelectWindow* list = itemListOnTop();
            return list && !engine::Director::getInstance()->isInTransition() && list->shownCount() > 0;
        },
        [&finger] {
            engine::TableView* table = itemListOnTop()->getTable();
            engine::TableViewCell* top = table->cellAtIndex(table->getNumberOfCells() - 1);
            return finger.tapIfShown(top);
        },
        CPlayMove::kDefaultPatienceSeconds,
        [shelf] { return itemListOnTop() == nullptr && shopOnStage() && SaveShop()->getStock(shelf) > 0; });
    moves.emplace_back(
        "close the shelf window", [] { return shopOnStage() != nullptr; },
        [&finger] {
            engine::Node* close = CScreenReader::find(std::string(CShelfInfoWindow::kNodeName) + "/" +
                                                      std::to_string(CShelfInfoWindow::kTagCloseButton));
            finger.tapIfShown(close);
            return true;
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return !shelfWindowShown(); });
}

void CShopMoves::appendSelling(std::vector<CPlayMove>& moves, CFinger& finger, unsigned shelf) {
    moves.emplace_back(
        "pick up the coins until the shelf has sold out", [] { return shopOnStage() != nullptr; },
        [&finger] {
            finger.tapIfShown(lyingCoin(shopOnStage()));
            return true;
        },
        kSellingPatience,
        [shelf] {
            CShopScene* shop = shopOnStage();
            return shop && SaveShop()->getStock(shelf) == 0 && !lyingCoin(shop) && SaveUser()->getMoney() > 0;
        });
}

void CShopMoves::appendRepayment(std::vector<CPlayMove>& moves, CFinger& finger) {
    appendButlersButton(moves, finger, "ask to repay", CAdviserWindow::kPayButtonTag,
                        [] { return player_eyes::questionAsked() != nullptr; });
    moves.push_back(agreeTo(finger, "repay"));
    moves.push_back(CNewGameMoves::readStory(finger, "read the story the repayment opens"));
}

void CShopMoves::appendUpgrades(std::vector<CPlayMove>& moves, CFinger& finger) {
    appendButlersButton(moves, finger, "open the upgrades", CAdviserWindow::kUpgradeButtonTag,
                        [] { return windowOnTop<CUpgradeWindow>() != nullptr; });
    for (unsigned fromTop = 0; fromTop < kUpgradeRows; ++fromTop) {
        moves.emplace_back(
            "choose an upgrade",
            [] {
                CUpgradeWindow* upgrades = windowOnTop<CUpgradeWindow>();
                return upgrades && !engine::Director::getInstance()->isInTransition() && upgrades->unitCount() > 0;
            },
            [&finger, fromTop] {
                engine::TableView* table = windowOnTop<CUpgradeWindow>()->getTable();
                if (fromTop >= table->getNumberOfCells()) return false;
                return finger.tapIfShown(table->cellAtIndex(table->getNumberOfCells() - 1 - fromTop));
            },
            CPlayMove::kDefaultPatienceSeconds, [] { return player_eyes::questionAsked() != nullptr; });
        moves.push_back(agreeTo(finger, "the upgrade"));
    }
    moves.emplace_back(
        "close the upgrades", [] { return windowOnTop<CUpgradeWindow>() != nullptr; },
        [&finger] { return finger.tapIfShown(CScreenReader::findBelow(windowOnTop<CUpgradeWindow>(), "9")); },
        CPlayMove::kDefaultPatienceSeconds, [] { return windowOnTop<CUpgradeWindow>() == nullptr; });
}
