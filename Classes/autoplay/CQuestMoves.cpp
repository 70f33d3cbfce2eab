/*
 * Builds the moves of an expedition, from the tab bar to the log and back to the dungeon list. The
 * quest scene's state ties them together: the helpers give null unless the scene is on stage in
 * the state asked for, and most moves are done when that state has changed. appendExpedition
 * chains the whole course, while the other functions let a script join or leave it midway.
 */
#include "autoplay/CQuestMoves.h"

#include <functional>

#include "autoplay/CFinger.h"
#include "autoplay/CLookout.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
#include "engine/base/Format.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "quest/CQuestEventList.h"
#include "quest/CQuestList.h"
#include "quest/CQuestScene.h"
#include "quest/CSoldierList.h"
#include "quest/CSoldierListCell.h"
#include "quest/QuestTexts.h"

namespace {

// An expedition runs its events a little over half a second apart; the longest take a minute.
constexpr float kExpeditionPatience = 120.0f;
// Compared with the button's whole title, so it must match the caption exactly.
constexpr const char* kDepartTitle = "出発";

// Null also while a transition runs, whatever the scene's state, because sceneOnStage is null
// then.
CQuestScene* questIn(CQuestScene::nState state) {
    CQuestScene* scene = player_eyes::sceneOnStage<CQuestScene>();
    return scene && scene->getState() == state ? scene : nullptr;
}

// Looks at direct children only, unlike CScreenReader's searches, and returns the first button
// whose normal title is equal.
engine::ControlButton* buttonTitled(engine::Node* root, const std::string& title) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        auto* button = dynamic_cast<engine::ControlButton*>(child.get());
        if (button && button->getTitleForState(engine::Control::State::Normal) == title) return button;
    }
    return nullptr;
}

CQuestListFrame* dungeonList() {
    CQuestScene* scene = questIn(CQuestScene::kStateQuestSelect);
    return scene ? CLookout::expect(scene->getQuestList()) : nullptr;
}

CQuestListFrame* roster() {
    CQuestScene* scene = questIn(CQuestScene::kStateSoldierSelect);
    return scene ? CLookout::expect(scene->getSoldierList()) : nullptr;
}

// Wraps the lookup instead of its result, so the list is fetched anew at each call and turns null
// as soon as the scene leaves the state.
std::function<engine::TableView*()> listOf(CQuestListFrame* (*list)()) {
    return [list] {
        CQuestListFrame* frame = list();
        return frame ? frame->getTableView() : nullptr;
    };
}

// The expedition's log when it is over, noted missing when its layout could not be read.
CQuestEventList* finishedLog() {
    CQuestScene* scene = questIn(CQuestScene::kStateFinish);
    return scene ? CLookout::expect(scene->getEventList()) : nullptr;
}

bool logOffersToGoOn() {
    CQuestEventList* log = finishedLog();
    return log && CScreenReader::isShownOnScreen(log->getFinishButton());
}

} // namespace

void CQuestMoves::appendExpedition(std::vector<CPlayMove>& moves, CFinger& finger, unsigned dungeonFromTop,
                                   unsigned hires) {
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabQuest,
                                          [] { return questIn(CQuestScene::kStateQuestSelect) != nullptr; }));
    // Rows count from 0 and ids from 1: dungeonFromTop 2 becomes dungeon 3, which
    // appendChooseDungeon turns back into row 2. An id of 0 would wrap to a huge row. The roster's
    // top kind is likewise id 1.
    appendChooseDungeon(moves, finger, dungeonFromTop + 1);
    appendPartyAndSetOut(moves, finger, 1, hires);
    moves.push_back(finish(finger));
}

void CQuestMoves::appendChooseDungeon(std::vector<CPlayMove>& moves, CFinger& finger, unsigned questId) {
    moves.push_back(CPlayerHands::tapOnListRow(engine::format("choose dungeon %u", questId), finger, listOf(dungeonList), [questId] { return questId - 1; },
                             [](engine::TableViewCell* row) { return row; },
                             [] { return questIn(CQuestScene::kStateSoldierSelect) != nullptr; }));
}

void CQuestMoves::appendPartyAndSetOut(std::vector<CPlayMove>& moves, CFinger& finger, unsigned soldierId,
                                       unsigned hires) {
    // One move per mercenary: move 2 is done when the party holds at least 2. The count assumes an
    // empty party at the start, since each move acts before its done condition is first asked, and
    // setting out then wants exactly `hires` members.
    for (unsigned hire = 1; hire <= hires; ++hire) {
        const auto hired = [hire] {
            CQuestScene* scene = questIn(CQuestScene::kStateSoldierSelect);
            return scene && scene->getParty().size() >= hire;
        };
        moves.push_back(CPlayerHands::tapOnListRow(
            engine::format("hire a mercenary of kind %u", soldierId), finger, listOf(roster), [soldierId] { return soldierId - 1; },
            [](engine::TableViewCell* row) -> engine::Node* {
                auto* kind = dynamic_cast<CSoldierListCell*>(row);
                return kind ? kind->getHireButton() : nullptr;
            },
            hired));
    }
    moves.push_back({"set out",
                     [hires] {
                         CQuestScene* scene = questIn(CQuestScene::kStateSoldierSelect);
                         return scene && scene->getParty().size() == hires;
                     },
                     [&finger] { return finger.tapIfShown(buttonTitled(roster(), kDepartTitle)); },
                     CPlayMove::kDefaultPatienceSeconds,
                     [] { return questIn(CQuestScene::kStateSoldierSelect) == nullptr; }});
    // A move of its own, so that the expedition gets 120 s of patience while the tap on the button
    // keeps the default 5 s.
    moves.push_back(awaitEnd());
}

CPlayMove CQuestMoves::awaitEnd() {
    // The action does nothing; the move ends when the log's finish button has been in sight for
    // the player's glance.
    return CPlayMove("watch the expedition to its end", logOffersToGoOn, [] { return true; }, kExpeditionPatience);
}

CPlayMove CQuestMoves::goOn(CFinger& finger) {
    return CPlayMove(
        "set out again into the same dungeon", logOffersToGoOn,
        [&finger] { return finishedLog() && finger.tapIfShown(finishedLog()->getContinueButton()); },
        CPlayMove::kDefaultPatienceSeconds, [] { return questIn(CQuestScene::kStateSoldierSelect) != nullptr; });
}

CPlayMove CQuestMoves::finish(CFinger& finger) {
    return CPlayMove(
        "leave the expedition's log", logOffersToGoOn,
        [&finger] { return finishedLog() && finger.tapIfShown(finishedLog()->getFinishButton()); },
        CPlayMove::kDefaultPatienceSeconds, [] { return questIn(CQuestScene::kStateQuestSelect) != nullptr; });
}

// Needs the roster on stage, so it fits only while a party is being formed. If the tap is lost,
// the player taps again until the scene is back at the dungeon list.
CPlayMove CQuestMoves::cancelParty(CFinger& finger) {
    return CPlayMove(
        "cancel the party", [] { return roster() != nullptr; },
        [&finger] { return finger.tapIfShown(buttonTitled(roster(), quest_texts::kCancel)); },
        CPlayMove::kDefaultPatienceSeconds, [] { return questIn(CQuestScene::kStateQuestSelect) != nullptr; });
}
