/*
 * Builds the moves that the other scripts are put together from. Each function returns a CPlayMove
 * whose lambdas look up their nodes afresh whenever they run, so no node pointer is kept from one
 * frame to the next. Names, paths and callbacks are held by value, the finger and the application
 * by reference, so those two must outlive the move.
 */
#include "autoplay/CPlayerHands.h"

#include "autoplay/CFinger.h"
#include "autoplay/CLookout.h"
#include "autoplay/CPlayerEyes.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/ui/TableView.h"
#include "flow/CBaseScene.h"
#include "root/CGameApplication.h"

namespace {
const char* const kTabNames[CTabBar::kTabCount] = {"shop", "quest", "book", "info"};
// A person turns the wheel a couple of notches, looks, and turns again.
constexpr float kWheelNotches = 2.0f;
constexpr int kFramesBetweenWheelTurns = 10;

// With 5 cells, row 1 from the top is index 3. fromTop must be below the cell count, or the
// unsigned subtraction wraps.
unsigned indexFromTop(engine::TableView* table, unsigned fromTop) { return table->getNumberOfCells() - 1 - fromTop; }

// Brings the row into view with the wheel: down the list when the rows in view lie above it.
void scrollTowards(CFinger& finger, engine::TableView* table, unsigned fromTop) {
    const unsigned wanted = indexFromTop(table, fromTop);
    float notches = kWheelNotches;
    // The first cell found is the lowest one loaded, and higher indices lie further up. With 7
    // wanted, a lowest cell of 0 turns the wheel by -2, up the list; a lowest cell of 8 turns it
    // by +2, down.
    for (unsigned index = 0; index < table->getNumberOfCells(); ++index) {
        if (!table->cellAtIndex(index)) continue;
        if (index < wanted) notches = -kWheelNotches;
        break;
    }
    finger.turnWheel(CScreenReader::centreOf(table), notches);
}
} // namespace

engine::TableViewCell* CPlayerHands::rowFromTop(engine::TableView* table, unsigned fromTop) {
    if (!table || fromTop >= table->getNumberOfCells()) return nullptr;
    return table->cellAtIndex(indexFromTop(table, fromTop));
}

CPlayMove CPlayerHands::tapOnListRow(std::string name, CFinger& finger, std::function<engine::TableView*()> list,
                                     std::function<unsigned()> fromTop,
                                     std::function<engine::Node*(engine::TableViewCell*)> target,
                                     std::function<bool()> done) {
    CPlayMove move(
        std::move(name), [list] { return list() != nullptr; },
        [&finger, list, fromTop, target] {
            // Returns true even when the row was out of view and the wheel was turned instead, so
            // `done` alone tells success. Without it, the move would end after the first turn. All
            // turns and taps share the default 5 s.
            engine::TableViewCell* row = rowFromTop(list(), fromTop());
            if (!finger.tapIfShown(row ? target(row) : nullptr)) scrollTowards(finger, list(), fromTop());
            return true;
        },
        CPlayMove::kDefaultPatienceSeconds, std::move(done));
    move.retryFrames = kFramesBetweenWheelTurns;
    return move;
}

CPlayMove CPlayerHands::tapWhenShown(std::string name, CFinger& finger, std::string path,
                                     std::function<bool()> done) {
    return CPlayMove(
        std::move(name), [path] { return player_eyes::sceneOnStage<engine::Scene>() && player_eyes::canSee(path); },
        [&finger, path] { return finger.tapIfShown(CLookout::find(path)); },
        CPlayMove::kDefaultPatienceSeconds, std::move(done));
}

CPlayMove CPlayerHands::openTab(CFinger& finger, CTabBar::nTabKind kind, std::function<bool()> isOpen) {
    // The bar's tag comes first, so the button's tag is searched for among the bar's descendants
    // and not in the whole scene.
    const std::string path = engine::format("%d/%d", CTabBar::kMenuTag, CTabBar::kButtonTagBase + kind);
    CPlayMove move = tapWhenShown(engine::format("open the %s tab", kTabNames[kind]), finger, path, std::move(isOpen));
    move.isReady = [path] { return player_eyes::sceneOnStage<CBaseScene>() && player_eyes::canSee(path); };
    return move;
}

CPlayMove CPlayerHands::leaveFor(CGameApplication& application, int64_t seconds) {
    return CPlayMove(engine::format("leave the game for %lld s", static_cast<long long>(seconds)), [] { return true; },
                     [&application, seconds] {
                         // The clock has to move between the two calls, so that the time passes
                         // while the game is in the background. All three steps run within one
                         // action.
                         application.applicationDidEnterBackground();
                         engine::Clock::advance(seconds);
                         application.applicationWillEnterForeground();
                         return true;
                     });
}
