// The scripted player's first minutes: the splash, the opening, naming the shop and its first story.
#pragma once

#include <string>
#include <vector>

#include "autoplay/CPlayMove.h"

class CFinger;

class CNewGameMoves final {
public:
    // The shop's name, typed the way a Japanese input method delivers it: the reading composed
    // first, then the chosen writing committed.
    static constexpr const char* kNameReading = "ほしぞら";
    static constexpr const char* kShopName = "星空堂";

    CNewGameMoves() = delete;
    // From the splash of a new game to the shop after its first story.
    static void append(std::vector<CPlayMove>& moves, CFinger& finger);
    // From the name entry on: the name typed and confirmed, and the first story read.
    static void appendNaming(std::vector<CPlayMove>& moves, CFinger& finger);
    // Each tap on a story reads on; the last leads back to the shop.
    static CPlayMove readStory(CFinger& finger, std::string name);
};
