// What the scripted player means to do next, judged the way a player judges it: from the screen on
// stage and from what the game shows of the records (money, stamina, stock, the debt, the day's
// targets). It plays a whole game from wherever it stands: a new game's splash, a shop half
// stocked, an expedition under way, a window left open.
//
// The plan is a round the player repeats until the debt is repaid: on the shop floor, pick up the
// coins, pay what can be paid, buy an upgrade worth its price, take the poster's reward, stock the
// shelves, spend a gem on a rush, put the day's targets on the shelves; then go on expeditions, resting (the game put away) while the
// stamina comes back, until the butler has sold out and there is stock enough to fill the shelves
// again.
#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/CExpeditionReckoner.h"
#include "autoplay/CPlayMove.h"

class CFinger;
class CGameApplication;
class CQuestScene;
class CShopScene;

class CGamePlan final {
public:
    // Expeditions in one stay away from the floor, however the sales go.
    static constexpr unsigned kStayExpeditions = 8;
    // An upgrade is bought when it costs at most this share of the purse.
    static constexpr double kUpgradeShare = 0.5;
    // An item found at least this often (by its weight in its dungeon) is worth an expedition for
    // the day's targets.
    static constexpr unsigned kCommonWeight = 100;
    // A spell away while the day's targets sell.
    static constexpr int64_t kTargetsWaitSeconds = 30 * 60;

    CGamePlan(CFinger& finger, CGameApplication& application) : mFinger(finger), mApplication(application) {}

    // The moves of the player's next intention; none once the debt is repaid and the game looked
    // over.
    std::vector<CPlayMove> nextMoves();

private:
    // The scene on stage once no window of it is left open.
    void planScene(std::vector<CPlayMove>& moves);
    void planShop(std::vector<CPlayMove>& moves, CShopScene& shop);
    void planQuest(std::vector<CPlayMove>& moves, CQuestScene& quest);
    // From the dungeon list or the log of an expedition just ended.
    void planExpedition(std::vector<CPlayMove>& moves, CQuestScene& quest);
    bool timeToGoBackToTheFloor() const;
    bool upgradeWorthBuying(std::vector<CPlayMove>& moves);
    // The day's targets on the first shelves, one item a shelf, and time for the visitors to buy.
    void chaseTargets(std::vector<CPlayMove>& moves, const std::vector<unsigned>& items);
    void restUntilStamina(std::vector<CPlayMove>& moves, unsigned stamina);

    CFinger& mFinger;
    CGameApplication& mApplication;
    CExpeditionReckoner mReckoner;
    unsigned mStayExpeditions = 0;
    bool mLookedOver = false;
};
