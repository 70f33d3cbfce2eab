// The moves every part of the scripted game is made of: a tap on something once it is shown, a tab
// of the tab bar, and a spell away from the game while the clock moves on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "autoplay/CPlayMove.h"
#include "flow/CTabBar.h"

class CFinger;
namespace engine {
class Node;
class TableView;
class TableViewCell;
} // namespace engine
class CGameApplication;

class CPlayerHands final {
public:
    CPlayerHands() = delete;

    // Taps the node the path finds (see CScreenReader) once it is shown and no transition runs;
    // with `done`, again each second until that holds.
    static CPlayMove tapWhenShown(std::string name, CFinger& finger, std::string path,
                                  std::function<bool()> done = {});
    // The tab's button on the tab bar of the scene on stage, until the tab is open.
    static CPlayMove openTab(CFinger& finger, CTabBar::nTabKind kind, std::function<bool()> isOpen);
    // A list's rows are numbered from the bottom; a person counts them from the top. Null while the
    // row is scrolled out of the list's reach, or past its end.
    static engine::TableViewCell* rowFromTop(engine::TableView* table, unsigned fromTop);
    // Taps what `target` finds on the list's row (counted from the top, once the list is there)
    // when the row is in view, turning the mouse wheel over the list until it is; again until
    // `done` holds.
    static CPlayMove tapOnListRow(std::string name, CFinger& finger, std::function<engine::TableView*()> list,
                                  std::function<unsigned()> fromTop, std::function<engine::Node*(engine::TableViewCell*)> target,
                                  std::function<bool()> done);
    // The player puts the game away (which saves it), and comes back `seconds` later.
    static CPlayMove leaveFor(CGameApplication& application, int64_t seconds);
};
