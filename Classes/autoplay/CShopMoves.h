// The scripted player on the shop floor: it puts an item on a shelf through the shelf window and
// the item list, then watches the visitors buy and picks up the coins they leave.
#pragma once

#include <vector>

#include "autoplay/CPlayMove.h"

class CFinger;

class CShopMoves final {
public:
    CShopMoves() = delete;
    // Opens the shop tab and stocks shelf `shelf` with the list's top item.
    static void appendStocking(std::vector<CPlayMove>& moves, CFinger& finger, unsigned shelf);
    // Picks up coins until the shelf has sold out and none lies on the floor.
    static void appendSelling(std::vector<CPlayMove>& moves, CFinger& finger, unsigned shelf);
    // Taps the butler, repays the next part of the debt, reads the story it opens and comes back
    // to the shop.
    static void appendRepayment(std::vector<CPlayMove>& moves, CFinger& finger);
    // Buys each upgrade's next step through the butler's window, then closes the upgrades.
    static void appendUpgrades(std::vector<CPlayMove>& moves, CFinger& finger);
};
