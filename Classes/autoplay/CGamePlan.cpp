/*
 * Chooses the player's next batch of moves from the scene on stage and the saved records.
 * nextMoves() deals with the story scenes and open windows first, then planScene() hands over to
 * planShop() or planQuest(). The rules are tried in order and the first that applies returns, so
 * their order is their priority, and the rest are judged afresh on a later call. Between calls the
 * plan itself remembers the expeditions of the current stay and whether the last look round has
 * been queued.
 */
#include "autoplay/CGamePlan.h"

#include <algorithm>

#include "autoplay/CBrowsingMoves.h"
#include "autoplay/CNewGameMoves.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
#include "autoplay/CQuestMoves.h"
#include "autoplay/CShopMoves.h"
#include "book/CBookScene.h"
#include "data/CDatabase.h"
#include "info/CInfoScene.h"
#include "quest/CQuestScene.h"
#include "root/CSplashScene.h"
#include "rules/CClockRules.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CPosterWindow.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CShopScene.h"
#include "story/CNameEntryScene.h"
#include "story/COpeningScene.h"
#include "story/CStoryScene.h"

namespace {

// Progress 7: the sixth repayment is made.
constexpr unsigned kDebtRepaid = 7;

bool shopSettled() {
    CShopScene* shop = player_eyes::sceneOnStage<CShopScene>();
    return shop && shop->isReady();
}

// Shelves are numbered from 1, and the shelf level serves as their count here and in the loops
// below.
bool shelvesHoldStock() {
    for (unsigned shelf = 1; shelf <= SaveShop()->getShelfLevel(); ++shelf) {
        if (SaveShop()->getStock(shelf) > 0) return true;
    }
    return false;
}

bool emptyShelf() {
    for (unsigned shelf = 1; shelf <= SaveShop()->getShelfLevel(); ++shelf) {
        if (SaveShop()->getStock(shelf) == 0) return true;
    }
    return false;
}

// Units owned and not on a shelf: what the shelves could still take.
unsigned freeUnits() {
    // Counts on item ids running from 1 to numData(); an item with a higher id would be left out
    // of the sum.
    unsigned units = 0;
    for (unsigned item = 1; item <= DatabaseItem()->numData(); ++item) units += Savedata()->sales().getFreeStock(item);
    return units;
}

bool soldOut() {
    // A finish time of 0 counts as sold out, so planExpedition() works out a wait only from a
    // finish time still ahead.
    const unsigned finish = SaveShop()->getAutoSellsFinishTime();
    return finish == 0 || Savedata()->clock().getCurrentTime() >= finish;
}

// The items of the day's targets still to meet, when the stock owned can meet them all and the
// shelves can show them side by side; none otherwise.
std::vector<unsigned> reachableTargets() {
    if (SaveToday()->getMissionFinished() || SaveToday()->getMissionCleared()) return {};
    std::vector<unsigned> items;
    for (unsigned mission = 1; mission <= CPosterWindow::kMissionCount; ++mission) {
        if (SaveToday()->getMissionCleared(mission)) continue;
        const unsigned item = SaveToday()->getMissionItem(mission);
        const unsigned wanted = SaveToday()->getMissionNorm(mission) - SaveToday()->getMissionCurrent(mission);
        // All or nothing: targets wanting 3 and 2 units with 3 and 1 in stock give an empty list,
        // since one that cannot be met spoils the set.
        if (item == 0 || SaveItem()->getStock(item) < wanted) return {};
        items.push_back(item);
    }
    return items.size() <= SaveShop()->getShelfLevel() ? items : std::vector<unsigned>{};
}

// The dungeon that yields a target's item the stock is short of, when every such item is common
// enough there to be found in a few expeditions and the dungeon is open; 0 otherwise.
unsigned dungeonForMissingTargets() {
    // A gem in hand makes the targets not worth a special trip, so the choice of dungeon is left
    // to the reckoner.
    if (SaveUser()->getGem() > 0 || SaveToday()->getMissionFinished() || SaveToday()->getMissionCleared()) return 0;
    unsigned dungeon = 0;
    for (unsigned mission = 1; mission <= CPosterWindow::kMissionCount; ++mission) {
        if (SaveToday()->getMissionCleared(mission)) continue;
        const CItemData* item = DatabaseItem()->rowWithID(SaveToday()->getMissionItem(mission));
        const unsigned wanted = SaveToday()->getMissionNorm(mission) - SaveToday()->getMissionCurrent(mission);
        if (!item) return 0;
        if (SaveItem()->getStock(item->id) >= wanted) continue;
        // One missing item that is too rare, or whose dungeon is beyond the story's progress,
        // gives up the hunt for all of them.
        if (item->weight < CGamePlan::kCommonWeight || item->quest > SaveUser()->getStoryProgress()) return 0;
        // Keeps the dungeon of the first item that is short. If the first target needs dungeon 2
        // and the third dungeon 4, this returns 2 until the first is in stock, and then 4.
        if (dungeon == 0) dungeon = item->quest;
    }
    return dungeon;
}

CPlayMove waitFor(std::string name, std::function<bool()> condition) {
    return CPlayMove(std::move(name), std::move(condition), [] { return true; });
}

} // namespace

std::vector<CPlayMove> CGamePlan::nextMoves() {
    std::vector<CPlayMove> moves;
    using player_eyes::sceneOnStage;
    if (sceneOnStage<COpeningScene>()) {
        CNewGameMoves::append(moves, mFinger);
    } else if (sceneOnStage<CNameEntryScene>()) {
        CNewGameMoves::appendNaming(moves, mFinger);
    } else if (sceneOnStage<CStoryScene>()) {
        moves.push_back(CNewGameMoves::readStory(mFinger, "read the story"));
    } else if (!CShopMoves::appendClosingWindows(moves, mFinger)) {
        // Reached only when appendClosingWindows() returned false, so the scene underneath is
        // planned once its windows are out of the way.
        planScene(moves);
    }
    return moves;
}

void CGamePlan::planScene(std::vector<CPlayMove>& moves) {
    using player_eyes::sceneOnStage;
    if (CShopScene* shop = sceneOnStage<CShopScene>()) {
        planShop(moves, *shop);
    } else if (CQuestScene* quest = sceneOnStage<CQuestScene>()) {
        planQuest(moves, *quest);
    } else if (sceneOnStage<CBookScene>() || sceneOnStage<CInfoScene>()) {
        // The last look round ends on the info tab. With mLookedOver set nothing is added there,
        // and the empty list ends the plan instead of sending the player back to the shop.
        if (!mLookedOver) moves.push_back(CPlayerHands::openTab(mFinger, CTabBar::kTabShop, shopSettled));
    } else {
        // The splash, or a scene on its way in.
        moves.push_back(waitFor("wait for the game to show a screen", [] {
            return !sceneOnStage<CSplashScene>() && sceneOnStage<engine::Scene>();
        }));
    }
}

void CGamePlan::planShop(std::vector<CPlayMove>& moves, CShopScene& shop) {
    // Being on the floor ends a stay away, so the limit of kStayExpeditions starts over.
    mStayExpeditions = 0;
    const unsigned progress = SaveUser()->getStoryProgress();
    if (!shop.isReady()) {
        moves.push_back(waitFor("wait for the young lady to take her place", shopSettled));
        return;
    }
    if (!shop.getMoneyManager()->getMoneys().empty()) return CShopMoves::appendPickingUpCoins(moves, mFinger);
    // Progress 1 to 6 each have a repayment to make; at 0 there is none yet, and from 7 on the
    // debt is gone.
    if (progress >= 1 && progress < kDebtRepaid &&
        SaveUser()->getMoney() >= DatabaseGameParameter()->payPriceWithStoryProgress(progress)) {
        return CShopMoves::appendRepayment(moves, mFinger);
    }
    if (progress >= kDebtRepaid) {
        if (mLookedOver) return;
        // The debt is repaid: a last look at the book of every item found and the shop's figures.
        CBrowsingMoves::appendBook(moves, mFinger);
        CBrowsingMoves::appendInfo(moves, mFinger);
        // Set when the moves are queued, not when they have been played, so this batch is handed
        // out once.
        mLookedOver = true;
        return;
    }
    if (SaveToday()->getMissionCleared() && !SaveToday()->getMissionFinished()) {
        return CShopMoves::appendPostersReward(moves, mFinger);
    }
    // The call both judges and acts: when it returns true, the purchase is already in moves.
    if (upgradeWorthBuying(moves)) return;
    // A rush: the visitors buy from every stocked shelf, and the coins are there to pick up.
    if (SaveShop()->getFeverTime() > 0 && shelvesHoldStock()) return CShopMoves::appendPickingUpCoins(moves, mFinger);
    // A single shelf is stocked by hand. From the second shelf on, one empty shelf is enough to
    // have the butler stock them. Both need units that are not already on a shelf, or the move
    // would have nothing to place.
    if (SaveShop()->getShelfLevel() == 1 && SaveShop()->getStock(1) == 0 && freeUnits() > 0) {
        return CShopMoves::appendStocking(moves, mFinger, 1);
    }
    if (SaveShop()->getShelfLevel() > 1 && emptyShelf() && freeUnits() > 0) {
        return CShopMoves::appendButlersStocking(moves, mFinger);
    }
    // A gem is held back while a rush is still running or when there is nothing on the shelves to
    // sell.
    if (SaveUser()->getGem() > 0 && SaveShop()->getFeverTime() <= 0 && shelvesHoldStock()) {
        return CShopMoves::appendAdvertising(moves, mFinger);
    }
    if (const auto targets = reachableTargets(); !targets.empty()) return chaseTargets(moves, targets);
    // The move is done only when the dungeon list itself is up, since the quest scene can also
    // open in another state.
    moves.push_back(CPlayerHands::openTab(mFinger, CTabBar::kTabQuest, [] {
        CQuestScene* quest = player_eyes::sceneOnStage<CQuestScene>();
        return quest && quest->getState() == CQuestScene::kStateQuestSelect;
    }));
}

void CGamePlan::chaseTargets(std::vector<CPlayMove>& moves, const std::vector<unsigned>& items) {
    const unsigned shelves = SaveShop()->getShelfLevel();
    // Shelf numbers start at 1, which leaves 0 free to mean that no shelf shows the item.
    const auto shelfOf = [shelves](unsigned item) {
        for (unsigned shelf = 1; shelf <= shelves; ++shelf) {
            if (SaveShop()->getItem(shelf) == item) return shelf;
        }
        return 0u;
    };
    // Places one missing target per call. With targets 4, 9 and 5 and shelves showing 7, 4 and 9,
    // the first two are found, and 5 goes to shelf 1 because 7 is no target. reachableTargets()
    // returns no more targets than there are shelves, which leaves room as long as no target takes
    // up two.
    for (unsigned item : items) {
        if (shelfOf(item) != 0) continue;
        // The first shelf that shows no target makes room for it.
        for (unsigned shelf = 1; shelf <= shelves; ++shelf) {
            if (std::find(items.begin(), items.end(), SaveShop()->getItem(shelf)) != items.end()) continue;
            CShopMoves::appendStocking(moves, mFinger, shelf, item);
            return;
        }
    }
    // Every target on a shelf: a while away, and the butler sells them.
    moves.push_back(CPlayerHands::leaveFor(mApplication, kTargetsWaitSeconds));
}

bool CGamePlan::upgradeWorthBuying(std::vector<CPlayMove>& moves) {
    const CSalesRules& sales = Savedata()->sales();
    // A further shelf is considered before a deeper one, and at most one upgrade is bought per
    // call, so the next is weighed against what is left in the purse.
    for (const auto kind : {CSalesRules::kUpgradeShelfCount, CSalesRules::kUpgradeShelfStock}) {
        if (!sales.isUpgradeOffered(kind)) continue;
        // With 1000 G, a price of 500 is accepted and 501 is not.
        if (sales.upgradePrice(kind) > SaveUser()->getMoney() * kUpgradeShare) continue;
        CShopMoves::appendUpgrade(moves, mFinger, kind);
        return true;
    }
    return false;
}

void CGamePlan::planQuest(std::vector<CPlayMove>& moves, CQuestScene& quest) {
    switch (quest.getState()) {
    case CQuestScene::kStateQuestSelect:
    case CQuestScene::kStateFinish: planExpedition(moves, quest); break;
    case CQuestScene::kStateSoldierSelect: moves.push_back(CQuestMoves::cancelParty(mFinger)); break;
    default: moves.push_back(CQuestMoves::awaitEnd()); break;
    }
}

bool CGamePlan::timeToGoBackToTheFloor() const {
    // Enough units to fill every shelf: 3 shelves of 10 make 30.
    const unsigned room = SaveShop()->getShelfLevel() * SaveShop()->getStockMax();
    if (!reachableTargets().empty()) return true;
    // While a target's item is still to be fetched, neither a full stock nor the limit on
    // expeditions sends the player back; only targets that can be met do, by the line above.
    return dungeonForMissingTargets() == 0 && (freeUnits() >= room || mStayExpeditions >= kStayExpeditions);
}

void CGamePlan::planExpedition(std::vector<CPlayMove>& moves, CQuestScene& quest) {
    const bool afterExpedition = quest.getState() == CQuestScene::kStateFinish;
    if (timeToGoBackToTheFloor()) {
        if (!soldOut()) {
            // Enough in hand: rest until the butler's notice says the shelves are empty.
            moves.push_back(CPlayerHands::leaveFor(
                mApplication, SaveShop()->getAutoSellsFinishTime() - Savedata()->clock().getCurrentTime()));
        } else if (afterExpedition) {
            // Leaves the log first. The shop tab is opened by a later call, which finds the
            // dungeon list on stage.
            moves.push_back(CQuestMoves::finish(mFinger));
        } else {
            moves.push_back(CPlayerHands::openTab(mFinger, CTabBar::kTabShop, shopSettled));
        }
        return;
    }
    // Only a party standing before a dungeon it has just fought finds it worn; from the list, 0
    // makes the reckoner count each dungeon at full HP.
    const unsigned currentQuest = afterExpedition ? quest.getQuestID() : 0;
    // The day's targets first, while a gem is wanted; else the dungeon worth most.
    const auto choice =
        mReckoner.best(currentQuest, afterExpedition ? quest.getDungeonHp() : 0, dungeonForMissingTargets());
    // No party can be paid, or the dungeon asked for is not among those on offer, so the way on is
    // back towards the shop.
    if (!choice) {
        moves.push_back(afterExpedition ? CQuestMoves::finish(mFinger)
                                        : CPlayerHands::openTab(mFinger, CTabBar::kTabShop, shopSettled));
        return;
    }
    const unsigned cost = DatabaseQuest()->rowWithID(choice->questId)->cost;
    // Stamina comes back only while the dungeon list is shown, so a rest starts from there.
    if (afterExpedition && (choice->questId != currentQuest || SaveUser()->getStamina() < cost)) {
        moves.push_back(CQuestMoves::finish(mFinger));
        return;
    }
    // Only the dungeon list gets here with too little stamina, as the log has returned above. The
    // reckoner leaves out dungeons that cost more than the maximum stamina, so a rest can reach
    // the cost.
    if (SaveUser()->getStamina() < cost) {
        restUntilStamina(moves, cost);
        return;
    }
    // Going on means the same dungeon again; a choice of another one has already left the log
    // above.
    if (afterExpedition) {
        moves.push_back(CQuestMoves::goOn(mFinger));
    } else {
        CQuestMoves::appendChooseDungeon(moves, mFinger, choice->questId);
    }
    CQuestMoves::appendPartyAndSetOut(moves, mFinger, choice->soldierId, choice->hires);
    // Counted when the expedition is planned, whatever its outcome.
    ++mStayExpeditions;
}

void CGamePlan::restUntilStamina(std::vector<CPlayMove>& moves, unsigned stamina) {
    moves.push_back(CPlayerHands::leaveFor(mApplication, Savedata()->clock().getHealTimeToStamina(stamina)));
}
