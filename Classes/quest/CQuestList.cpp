/*
 * Holds the dungeons open at the player's story progress and serves them as table rows. Filling a
 * row and handling a tap both go through elementOfRow, so a tap reaches the dungeon the row shows.
 * A tap ends either in the delegate's onQuestSelected or in a message that the stamina is short.
 */
#include "quest/CQuestList.h"

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/ui/LayoutReader.h"
#include "frame/CUtility.h"
#include "quest/CQuestListCell.h"
#include "quest/CQuestListDelegate.h"
#include "quest/QuestTexts.h"
#include "rules/CClockRules.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"
#include "sound/CShopSound.h"
#include "widgets/CTalkWindow.h"

// The list's rows are made in code; its layout names no member or handler.
void CQuestList::describeLayout(engine::LayoutBinder&) {}

void CQuestList::onLayoutLoaded() {
    // The dungeons are gathered before the frame is set up, so the row count is right when the
    // table first asks.
    setup();
    setupFrame(kTableHeight);
}

void CQuestList::setup() {
    // Clearing first lets setup run again after the story has moved on without doubling rows.
    mQuests.clear();
    for (const auto& quest : DatabaseQuest()->dataWithStoryProgress(SaveUser()->getStoryProgress())) {
        mQuests.push_back(quest);
    }
    if (getTableView()) getTableView()->reloadData();
}

void CQuestList::reloadData() {
    // mQuests stays as it is; newly opened dungeons appear only after setup.
    if (getTableView()) getTableView()->reloadData();
}

unsigned CQuestList::numberOfCellsInTableView(engine::TableView*) { return static_cast<unsigned>(mQuests.size()); }

engine::Size CQuestList::cellSizeForTable(engine::TableView*) { return {ScreenWidth(), kRowHeight}; }

engine::TableViewCell* CQuestList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    auto* cell = dynamic_cast<CQuestListCell*>(table->dequeueCell());
    if (!cell) cell = CQuestListCell::create();
    if (!cell) return nullptr;
    const CQuestData* quest = mQuests[elementOfRow(static_cast<unsigned>(mQuests.size()), idx)].get();
    cell->setImage(engine::format(quest_texts::kQuestIconFormat, quest->id));
    cell->setString(quest->name);
    cell->setCost(quest->cost);
    // The clock is asked each time a row is filled, which is what makes the times fall on a
    // reload.
    cell->setSecond(Savedata()->clock().getHealTimeToStamina(quest->cost));
    cell->layoutContents();
    return cell;
}

void CQuestList::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const unsigned count = static_cast<unsigned>(mQuests.size());
    // An index past the end would wrap in the unsigned subtraction: with 4 dungeons, row 0 maps to
    // element 3, but row 4 would give a huge index.
    if (cell->getIdx() >= count) return;
    const unsigned questID = mQuests[elementOfRow(count, cell->getIdx())]->id;
    // Checked at the tap, since stamina may have changed after the row was filled. The click
    // sounds either way.
    if (!Savedata()->quests().hasStaminaFor(questID)) {
        ShowMessage(quest_texts::kNoStaminaForDungeon);
    } else if (getDelegate()) {
        getDelegate()->onQuestSelected(questID);
    }
    PlaySe(CShopSound::kSeClick);
}

void CQuestList::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (auto* row = dynamic_cast<CShopTableViewCell*>(cell)) row->setSelected(true, false);
}

void CQuestList::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (auto* row = dynamic_cast<CShopTableViewCell*>(cell)) row->setSelected(false, false);
}
