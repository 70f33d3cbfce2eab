/*
 * Builds the scripted steps for the shop floor and appends them to the caller's list. A step
 * carries a start test, an action, a patience and often an end test, and these lambdas look up the
 * scene and its windows again whenever they run. The order of the steps matters, since what ends
 * one step is usually what lets the next begin. appendClosingWindows differs in that it reads the
 * state of the floor while the list is being built. The finger is captured by reference, so it
 * must outlive the list.
 */
#include "autoplay/CShopMoves.h"

#include <functional>
#include <string>

#include "autoplay/CFinger.h"
#include "autoplay/CLookout.h"
#include "autoplay/CNewGameMoves.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
#include "engine/base/Format.h"
#include "engine/ui/TableView.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CAdviserWindow.h"
#include "shop/CShopAdviser.h"
#include "shop/CItemSelectWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CShelf.h"
#include "shop/CShelfInfoWindow.h"
#include "shop/CShopMoney.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CShopScene.h"
#include "shop/CUpgradeWindow.h"

namespace {

// Visitors come every few seconds; a shelf of ten sells out within a couple of minutes.
constexpr float kSellingPatience = 300.0f;
// A person picks up a few coins a second.
constexpr int kFramesBetweenCoins = 10;
// A rush lasts half a minute and more; its visitors keep coming a little longer.
constexpr float kRushPatience = 180.0f;
// Tapped as a fixed spot, whereas the places of the butler and the shelves are asked of the shop.
constexpr engine::Vec2 kPosterSpot{55, 282};
// Passed to CLookout::findBelow as the string "9", in the same way as the tags of the shop's other
// windows.
constexpr int kUpgradeCloseTag = 9;

CShopScene* shopOnStage() { return player_eyes::sceneOnStage<CShopScene>(); }

// Noted missing when there is none.
template <class TWindow>
TWindow* windowOnTop() {
    // Searches only the running scene's direct children and returns the first of the wanted type,
    // so a window nested deeper is not found. A missing scene and a missing window both end in
    // null. The pointer is borrowed; the steps fetch it anew instead of keeping it.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene) {
        for (const auto& child : scene->getChildren()) {
            if (auto* window = dynamic_cast<TWindow*>(child.get())) return window;
        }
    }
    return CLookout::expect<TWindow>(nullptr);
}

CItemSelectWindow* itemListOnTop() { return windowOnTop<CItemSelectWindow>(); }

// The shop's windows, each noted missing when its layout could not be read.
CAdviserWindow* butlersWindow(CShopScene* shop) { return shop ? CLookout::expect(shop->getAdviserWindow()) : nullptr; }
CPosterWindow* poster(CShopScene* shop) { return shop ? CLookout::expect(shop->getPosterWindow()) : nullptr; }
CShelfInfoWindow* shelfWindow(CShopScene* shop) { return shop ? CLookout::expect(shop->getShelfWindow()) : nullptr; }

// A missing shop or window counts as not steady, so a step waiting on this holds back instead of
// reaching through a null pointer. For the same reason the negated test is also true once the shop
// has left the stage.
bool butlersWindowSteady() {
    CAdviserWindow* window = butlersWindow(shopOnStage());
    return window && window->isSteady();
}

// Opens the butler's window and presses one of its buttons.
void appendButlersButton(std::vector<CPlayMove>& moves, CFinger& finger, std::string name, int tag,
                         std::function<bool()> done) {
    // Going to the shop tab comes first, so the sequence can also begin on another tab.
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabShop, [] { return shopOnStage() != nullptr; }));
    moves.emplace_back(
        "tap the butler", [] { return shopOnStage() && shopOnStage()->isReady(); },
        [&finger] {
            finger.tapAt(shopOnStage()->getAdviser()->getPosition());
            return true;
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return butlersWindowSteady(); });
    // The tap above ends on the very test this step starts on, so the press waits for a steady
    // window. What the press must lead to is left to the caller's `done`: a question for repaying,
    // the upgrade window for the upgrades.
    moves.emplace_back(
        std::move(name), [] { return butlersWindowSteady(); },
        [&finger, tag] {
            return finger.tapIfShown(CLookout::findBelow(butlersWindow(shopOnStage()), std::to_string(tag)));
        },
        CPlayMove::kDefaultPatienceSeconds, std::move(done));
}

// Presses the action button of the butler's question.
CPlayMove agreeTo(CFinger& finger, std::string what) {
    // The action dereferences questionAsked() unchecked and depends on the start test for that.
    // The step ends only when no question is left on screen, not when the tap has been made.
    CPlayMove agree(
        "agree to " + what, [] { return player_eyes::questionAsked() != nullptr; },
        [&finger] { return finger.tapIfShown(player_eyes::questionAsked()->getAddedButton()); }, CPlayMove::kDefaultPatienceSeconds,
        [] { return player_eyes::questionAsked() == nullptr; });
    agree.answersQuestion = true;
    return agree;
}

// Serves both as the last step of appendUpgrade and, through appendClosingWindows, for an upgrade
// window that was left open.
CPlayMove closeUpgrades(CFinger& finger) {
    return CPlayMove(
        "close the upgrades", [] { return windowOnTop<CUpgradeWindow>() != nullptr; },
        [&finger] {
            return finger.tapIfShown(
                CLookout::findBelow(windowOnTop<CUpgradeWindow>(), std::to_string(kUpgradeCloseTag)));
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return windowOnTop<CUpgradeWindow>() == nullptr; });
}

bool posterSteady() {
    CPosterWindow* window = poster(shopOnStage());
    return window && window->isSteady();
}

// Used to choose what to close and to confirm that it has closed; pressing the poster's buttons
// waits on posterSteady instead.
bool posterShown() {
    CPosterWindow* window = poster(shopOnStage());
    return window && window->isShowing();
}

bool butlersWindowShown() {
    CAdviserWindow* window = butlersWindow(shopOnStage());
    return window && window->isShowing();
}

bool shelfWindowShown() {
    CShelfInfoWindow* window = shelfWindow(shopOnStage());
    return window && window->isShowing();
}

// Joins the shelf's own horizontal centre with the one height that all shelves share. The shop
// must not be null.
engine::Vec2 shelfSpot(CShopScene* shop, unsigned shelf) {
    return {shop->getShelf()->getShelfCenterX(shelf), CShelf::kPosition.y};
}

// Gives the first coin in the lying state, or null. Coins in other states are passed over, so null
// does not mean that the manager holds no coins. The manager keeps ownership of the coin.
const CShopMoney* lyingCoin(CShopScene* shop) {
    for (const auto& coin : shop->getMoneyManager()->getMoneys()) {
        if (coin->getState() == CShopMoney::kStateLying) return coin.get();
    }
    return nullptr;
}

} // namespace

// Goes from the shop tab to the shelf window, on to the item list and back to the bare floor.
// Closing the shelf window is a step of its own, because the choice is only checked to take the
// item list away.
void CShopMoves::appendStocking(std::vector<CPlayMove>& moves, CFinger& finger, unsigned shelf, unsigned itemId) {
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
    const auto list = [] {
        // Gives no table while a scene change is running or the list has no entries, so a row is
        // not tapped before it is there.
        CItemSelectWindow* items = itemListOnTop();
        return items && !engine::Director::getInstance()->isInTransition() && items->shownCount() > 0 ? items->getTable()
                                                                                                     : nullptr;
    };
    // The item's row, or the top one for any item.
    const auto row = [itemId] {
        // Rows run opposite to units: with 5 shown, unit 0 stands in row 4 and unit 4 in row 0. An
        // itemId of 0 skips the loop and takes row 0. An item that is not listed also yields row
        // 0, but the step's end test still asks for the wanted id. The window is not checked here,
        // so `row` may run only while `list` yields a table.
        CItemSelectWindow* items = itemListOnTop();
        for (unsigned index = 0; itemId != 0 && index < items->shownCount(); ++index) {
            if (items->saveUnitWithIndex(index)->getID() == itemId) return items->shownCount() - 1 - index;
        }
        return 0u;
    };
    moves.push_back(CPlayerHands::tapOnListRow(
        itemId == 0 ? std::string("choose the list's top item") : engine::format("choose item %u", itemId), finger, list,
        row, [](engine::TableViewCell* cell) { return cell; },
        [shelf, itemId] {
            // A closed list alone would not prove a choice, so the saved shop must also show stock
            // on the shelf and, when an item was asked for, that very item.
            return itemListOnTop() == nullptr && shopOnStage() && SaveShop()->getStock(shelf) > 0 &&
                   (itemId == 0 || SaveShop()->getItem(shelf) == itemId);
        }));
    moves.emplace_back(
        "close the shelf window", [] { return shopOnStage() != nullptr; },
        [&finger] {
            engine::Node* close = CLookout::find(std::string(CShelfInfoWindow::kNodeName) + "/" +
                                                 std::to_string(CShelfInfoWindow::kTagCloseButton));
            // The tap's result is ignored. The step ends when the window is gone, even if it had
            // closed before there was anything to tap.
            finger.tapIfShown(close);
            return true;
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return !shelfWindowShown(); });
}

void CShopMoves::appendSelling(std::vector<CPlayMove>& moves, CFinger& finger, unsigned shelf) {
    moves.emplace_back(
        "pick up the coins until the shelf has sold out", [] { return shopOnStage() != nullptr; },
        [&finger] {
            // Having no coin to tap is normal between two visitors, so the action reports success
            // either way and the end test decides when to stop.
            finger.tapIfShown(lyingCoin(shopOnStage()));
            return true;
        },
        kSellingPatience,
        [shelf] {
            CShopScene* shop = shopOnStage();
            // An empty shelf is not enough: with stock 0 and one coin still lying, the step goes
            // on. The player must also own some money by then.
            return shop && SaveShop()->getStock(shelf) == 0 && !lyingCoin(shop) && SaveUser()->getMoney() > 0;
        });
}

void CShopMoves::appendRepayment(std::vector<CPlayMove>& moves, CFinger& finger) {
    // The pay button brings up a question, so agreeing to it is a separate step, and the story can
    // be read only after that.
    appendButlersButton(moves, finger, "ask to repay", CAdviserWindow::kPayButtonTag,
                        [] { return player_eyes::questionAsked() != nullptr; });
    moves.push_back(agreeTo(finger, "repay"));
    moves.push_back(CNewGameMoves::readStory(finger, "read the story the repayment opens"));
}

void CShopMoves::appendUpgrade(std::vector<CPlayMove>& moves, CFinger& finger, CSalesRules::nUpgrade kind) {
    appendButlersButton(moves, finger, "open the upgrades", CAdviserWindow::kUpgradeButtonTag,
                        [] { return windowOnTop<CUpgradeWindow>() != nullptr; });
    moves.emplace_back(
        "choose an upgrade",
        [] {
            CUpgradeWindow* upgrades = windowOnTop<CUpgradeWindow>();
            // The window can already be found while its scene change still runs or before it has
            // offers, so both are waited for.
            return upgrades && !engine::Director::getInstance()->isInTransition() && upgrades->unitCount() > 0;
        },
        [&finger, kind] {
            CUpgradeWindow* upgrades = windowOnTop<CUpgradeWindow>();
            engine::TableView* table = upgrades->getTable();
            // The list shows the offers from the top in their order; a finished one is no longer listed.
            for (unsigned row = 0; row < upgrades->unitCount(); ++row) {
                // Here the row equals the unit's index, unlike in the item list of appendStocking,
                // where the order is reversed.
                if (upgrades->unitWithIndex(row)->getKind() == kind) return finger.tapIfShown(table->cellAtIndex(row));
            }
            // With no offer of this kind listed, the action reports failure instead of tapping
            // some other offer.
            return false;
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return player_eyes::questionAsked() != nullptr; });
    moves.push_back(agreeTo(finger, "the upgrade"));
    moves.push_back(closeUpgrades(finger));
}

void CShopMoves::appendButlersStocking(std::vector<CPlayMove>& moves, CFinger& finger) {
    appendButlersButton(moves, finger, "ask the butler to stock the shelves", CAdviserWindow::kSetItemsButtonTag,
                        [] { return player_eyes::questionAsked() != nullptr; });
    moves.push_back(agreeTo(finger, "his fee"));
    // The action does nothing and there is no end test; all the waiting lies in the start test. It
    // holds back whatever is appended next until the butler's window is no longer steady.
    moves.emplace_back("see the butler's window close", [] { return !butlersWindowSteady(); }, [] { return true; });
}

void CShopMoves::appendPickingUpCoins(std::vector<CPlayMove>& moves, CFinger& finger) {
    CPlayMove pickUp(
        "pick up the coins on the floor", [] { return shopOnStage() != nullptr; },
        [&finger] {
            finger.tapIfShown(lyingCoin(shopOnStage()));
            return true;
        },
        kRushPatience,
        [] {
            CShopScene* shop = shopOnStage();
            // While fever time is left, a bare floor does not end the step, since more coins may
            // land. The check for an empty list also covers coins in other states, which lyingCoin
            // skips.
            return shop && !lyingCoin(shop) && SaveShop()->getFeverTime() <= 0 &&
                   shop->getMoneyManager()->getMoneys().empty();
        });
    pickUp.retryFrames = kFramesBetweenCoins;
    moves.push_back(std::move(pickUp));
}

void CShopMoves::appendAdvertising(std::vector<CPlayMove>& moves, CFinger& finger) {
    appendButlersButton(moves, finger, "ask the butler to advertise", CAdviserWindow::kAdvertiseButtonTag,
                        [] { return player_eyes::questionAsked() != nullptr; });
    moves.push_back(agreeTo(finger, "pay a gem for it"));
    // Must come before the picking up: until the rush has begun, a fever time of 0 and a bare
    // floor would satisfy that step's end test at once.
    moves.emplace_back("see the rush begin", [] { return SaveShop()->getFeverTime() > 0; }, [] { return true; });
    appendPickingUpCoins(moves, finger);
}

void CShopMoves::appendPostersReward(std::vector<CPlayMove>& moves, CFinger& finger) {
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabShop, [] { return shopOnStage() != nullptr; }));
    moves.emplace_back(
        "tap the poster", [] { return shopOnStage() && shopOnStage()->isReady(); },
        [&finger] {
            finger.tapAt(kPosterSpot);
            return true;
        },
        CPlayMove::kDefaultPatienceSeconds, posterSteady);
    moves.emplace_back(
        "take the day's reward", posterSteady,
        [&finger] {
            // The press is not taken as proof; the step ends once today's record has the mission
            // finished. The next step expects the poster to be still open and steady.
            return finger.tapIfShown(
                CLookout::findBelow(poster(shopOnStage()), std::to_string(CPosterWindow::kGetBonusButtonTag)));
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return SaveToday()->getMissionFinished(); });
    moves.emplace_back(
        "close the poster", posterSteady,
        [&finger] {
            return finger.tapIfShown(
                CLookout::findBelow(poster(shopOnStage()), std::to_string(CPosterWindow::kCloseButtonTag)));
        },
        CPlayMove::kDefaultPatienceSeconds, [] { return !posterShown(); });
}

// Appends at most one step and returns whether it did, so two open windows take two calls, the
// second after the first step has been played. The upgrade window is checked first; it is sought
// on the running scene and needs no shop on stage.
bool CShopMoves::appendClosingWindows(std::vector<CPlayMove>& moves, CFinger& finger) {
    if (windowOnTop<CUpgradeWindow>() && !engine::Director::getInstance()->isInTransition()) {
        moves.push_back(closeUpgrades(finger));
        return true;
    }
    CShopScene* shop = shopOnStage();
    if (!shop) return false;
    // The step keeps the window pointer found while the list is built, so that window must still
    // exist when the step is played. The end test passed in looks it up again.
    const auto closeWith = [&](const char* name, engine::Node* window, int tag, std::function<bool()> closed) {
        moves.emplace_back(
            name, [] { return shopOnStage() != nullptr; },
            [&finger, window, tag] { return finger.tapIfShown(CLookout::findBelow(window, std::to_string(tag))); },
            CPlayMove::kDefaultPatienceSeconds, std::move(closed));
    };
    if (butlersWindowShown()) {
        closeWith("close the butler's window", butlersWindow(shop), CAdviserWindow::kCloseButtonTag,
                  [] { return !butlersWindowShown(); });
    } else if (posterShown()) {
        closeWith("close the poster", poster(shop), CPosterWindow::kCloseButtonTag,
                  [] { return !posterShown(); });
    } else if (shelfWindowShown()) {
        closeWith("close the shelf window", shelfWindow(shop), CShelfInfoWindow::kTagCloseButton,
                  [] { return !shelfWindowShown(); });
    } else {
        return false;
    }
    return true;
}
