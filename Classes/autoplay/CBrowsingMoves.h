// The scripted player looking around: the item book's pages, and the info screens' panels.
#pragma once

#include <vector>

#include "autoplay/CPlayMove.h"

class CFinger;

class CBrowsingMoves final {
public:
    CBrowsingMoves() = delete;
    // Opens the book, turns its pages to the last and back to the first.
    static void appendBook(std::vector<CPlayMove>& moves, CFinger& finger);
    // Opens the info tab, looks at the shop's data and the settings, each time back to the menu.
    static void appendInfo(std::vector<CPlayMove>& moves, CFinger& finger);
};
