#include "autoplay/CQuestMoves.h"

#include "autoplay/CFinger.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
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
constexpr const char* kDepartTitle = "出発";

CQuestScene* questIn(CQuestScene::nState state) {
    CQuestScene* scene = player_eyes::sceneOnStage<CQuestScene>();
    return scene && scene->getState() == state ? scene : nullptr;
}

// A list's rows are numbered from the bottom; a person counts them from the top.
engine::TableViewCell* rowFromTop(CQuestListFrame* list, unsigned fromTop) {
    engine::TableView* table = list ? list->getTableView() : nullptr;
    if (!table || fromTop >= table->getNumberOfCells()) return nullptr;
    return table->cellAtIndex(table->getNumberOfCells() - 1 - fromTop);
}

engine::ControlButton* buttonTitled(engine::Node* root, const std::string& title) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        auto* button = dynamic_cast<engine::ControlButton*>(child.get());
        if (button && button->getTitleForState(engine::Control::State::Normal) == title) return button;
    }
    return nullptr;
}

} // namespace

void CQuestMoves::appendExpedition(std::vector<CPlayMove>& moves, CFinger& finger, unsigned dungeonFromTop,
                                   unsigned hires) {
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabQuest,
                                          [] { return questIn(CQuestScene::kStateQuestSelect) != nullptr; }));
    moves.push_back({"choose a dungeon", [] { return questIn(CQuestScene::kStateQuestSelect) != nullptr; },
                     [&finger, dungeonFromTop] {
                         return finger.tapIfShown(rowFromTop(questIn(CQuestScene::kStateQuestSelect)->getQuestList(), dungeonFromTop));
                     }});
    for (unsigned hire = 1; hire <= hires; ++hire) {
        moves.push_back({"hire a mercenary",
                         [hire] {
                             CQuestScene* scene = questIn(CQuestScene::kStateSoldierSelect);
                             return scene && scene->getParty().size() == hire - 1;
                         },
                         [&finger] {
                             auto* kind = dynamic_cast<CSoldierListCell*>(
                                 rowFromTop(questIn(CQuestScene::kStateSoldierSelect)->getSoldierList(), 0));
                             return kind && finger.tapIfShown(kind->getHireButton());
                         }});
    }
    moves.push_back({"set out", [hires] {
                         CQuestScene* scene = questIn(CQuestScene::kStateSoldierSelect);
                         return scene && scene->getParty().size() == hires;
                     },
                     [&finger] {
                         return finger.tapIfShown(buttonTitled(questIn(CQuestScene::kStateSoldierSelect)->getSoldierList(),
                                                                kDepartTitle));
                     }});
    moves.push_back({"leave the expedition's log",
                     [] {
                         CQuestScene* scene = questIn(CQuestScene::kStateFinish);
                         return scene && scene->getEventList() &&
                                CScreenReader::isShownOnScreen(scene->getEventList()->getFinishButton());
                     },
                     [&finger] {
                         return finger.tapIfShown(questIn(CQuestScene::kStateFinish)->getEventList()->getFinishButton());
                     },
                     kExpeditionPatience, [] { return questIn(CQuestScene::kStateQuestSelect) != nullptr; }});
}
