// The scripted player on the quest tab: opens it from the tab bar, picks a dungeon, hires a party,
// sets out, watches the expedition to its end and leaves the log with its finish button.
#pragma once

#include <vector>

#include "autoplay/CPlayMove.h"

class CFinger;

class CQuestMoves final {
public:
    CQuestMoves() = delete;
    // One expedition into the dungeon `fromTop` rows below the list's top, with `hires` of the
    // roster's top kind.
    static void appendExpedition(std::vector<CPlayMove>& moves, CFinger& finger, unsigned dungeonFromTop,
                                 unsigned hires);
};
