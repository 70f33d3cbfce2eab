// The scripted player on the quest tab: opens it from the tab bar, picks a dungeon, hires a party,
// sets out, watches the expedition to its end, and then sets out again into the same dungeon or
// leaves the log with its finish button.
#pragma once

#include <vector>

#include "autoplay/CPlayMove.h"

class CFinger;

class CQuestMoves final {
public:
    CQuestMoves() = delete;
    // One expedition into the dungeon `fromTop` rows below the list's top, with `hires` of the
    // roster's top kind, from the tab bar back to the dungeon list.
    static void appendExpedition(std::vector<CPlayMove>& moves, CFinger& finger, unsigned dungeonFromTop,
                                 unsigned hires);
    // From the dungeon list: taps the dungeon's row (dungeons are listed by id from the top).
    static void appendChooseDungeon(std::vector<CPlayMove>& moves, CFinger& finger, unsigned questId);
    // While the party is formed: hires `hires` of the roster's kind `soldierId` (kinds are listed by
    // id from the top; the wheel brings a row below the list's edge into view), sets out and watches
    // the expedition until its log offers to finish or go on.
    static void appendPartyAndSetOut(std::vector<CPlayMove>& moves, CFinger& finger, unsigned soldierId,
                                     unsigned hires);
    // The expedition under way, watched to its end.
    static CPlayMove awaitEnd();
    // After an expedition: the log's continue button, to form a new party for the same dungeon.
    static CPlayMove goOn(CFinger& finger);
    // After an expedition: the log's finish button, back to the dungeon list.
    static CPlayMove finish(CFinger& finger);
    // A party being formed when the player takes over: its cancel button, back to the dungeon list.
    static CPlayMove cancelParty(CFinger& finger);
};
