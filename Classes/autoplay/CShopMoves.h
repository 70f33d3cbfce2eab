// The scripted player on the shop floor: it stocks shelves (one through the shelf window and the
// item list, or all of them by the butler's hand), picks up the coins the visitors leave, and uses
// the butler's window and the poster: repayments, upgrades, an advertisement for a rush, the day's
// reward.
#pragma once

#include <vector>

#include "autoplay/CPlayMove.h"
#include "rules/CSalesRules.h"

class CFinger;

class CShopMoves final {
public:
    CShopMoves() = delete;
    // Opens the shop tab and stocks shelf `shelf` with the item, or with the list's top item for 0.
    static void appendStocking(std::vector<CPlayMove>& moves, CFinger& finger, unsigned shelf, unsigned itemId = 0);
    // Asks the butler to stock every shelf, for his fee.
    static void appendButlersStocking(std::vector<CPlayMove>& moves, CFinger& finger);
    // Picks up coins until the shelf has sold out and none lies on the floor.
    static void appendSelling(std::vector<CPlayMove>& moves, CFinger& finger, unsigned shelf);
    // Picks up every coin lying on the floor, and those that land meanwhile while a rush lasts.
    static void appendPickingUpCoins(std::vector<CPlayMove>& moves, CFinger& finger);
    // Taps the butler, repays the next part of the debt, reads the story it opens and comes back
    // to the shop.
    static void appendRepayment(std::vector<CPlayMove>& moves, CFinger& finger);
    // Buys one step of the upgrade through the butler's window, then closes the upgrades.
    static void appendUpgrade(std::vector<CPlayMove>& moves, CFinger& finger, CSalesRules::nUpgrade kind);
    // Pays the butler a gem to advertise the shop, and picks up the coins of the rush it brings.
    static void appendAdvertising(std::vector<CPlayMove>& moves, CFinger& finger);
    // Opens the poster, takes the day's reward for its targets and closes it again.
    static void appendPostersReward(std::vector<CPlayMove>& moves, CFinger& finger);
    // Closes whichever of the floor's windows is open when the player takes over.
    static bool appendClosingWindows(std::vector<CPlayMove>& moves, CFinger& finger);
};
