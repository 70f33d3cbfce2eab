/*
 * Keeps the expedition's log as a growing vector of entries and serves it to a table view as rows.
 * The event methods turn their arguments into an icon, a title and a detail line, and append them
 * through addEntry. The rows come into view when scrollToLastEvent reloads the table and slides
 * it; mNewEntries, the number of entries added since the last slide, sets how far it runs. Both
 * buttons stay hidden until setControlEnable(true), and their taps go on to the delegate.
 */
#include "quest/CQuestEventList.h"

#include <algorithm>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "frame/CUtility.h"
#include "quest/CQuestListDelegate.h"
#include "quest/QuestTexts.h"
#include "sound/CShopSound.h"
#include "widgets/CShopTableViewCell.h"

namespace {
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// An ID without a row in the database gives an empty name, so the event is still logged.
std::string soldierName(unsigned soldierID) {
    const CSoldierData* soldier = DatabaseSoldier()->rowWithID(soldierID);
    return soldier ? soldier->name : std::string();
}
} // namespace

void CQuestEventList::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpTitleLabel", mpTitleLabel);
    binder.member("mpFinishButton", mpFinishButton);
    binder.member("mpContinueButton", mpContinueButton);
    binder.handler("onFinishButtonPushed", this, &CQuestEventList::onFinishButtonPushed);
    binder.handler("onContinueButtonPushed", this, &CQuestEventList::onContinueButtonPushed);
}

void CQuestEventList::onLayoutLoaded() {
    setupFrame(kTableHeight);
    setup();
    // The buttons are hidden directly because setControlEnable(false) would also change the title
    // and the table's touch.
    setShown(mpFinishButton, false);
    setShown(mpContinueButton, false);
}

void CQuestEventList::setup() {
    mEntries.clear();
    // The count goes with the entries: one left over from an earlier log could start the next
    // slide too far down.
    mNewEntries = 0;
}

void CQuestEventList::setControlEnable(bool enable) {
    if (getTableView()) getTableView()->setTouchEnabled(enable);
    setShown(mpFinishButton, enable);
    setShown(mpContinueButton, enable);
    if (mpTitleLabel) mpTitleLabel->setString(enable ? quest_texts::kTitleFinished : quest_texts::kTitleExploring);
}

void CQuestEventList::scrollToLastEvent() {
    engine::TableView* table = getTableView();
    if (!table) return;
    // The reload comes first so that the lowest offset read next already takes in the new rows.
    table->reloadData();
    const float lowest = table->minContainerOffset().y;
    // Offset 0 shows the newest row at the bottom. With lowest at -132 and two new rows of 44, the
    // slide runs from -88 to 0; with lowest at -44 it starts at -44. A positive lowest, say 88,
    // means the rows do not fill the view: start and target are then both 88 and nothing moves.
    const float target = lowest > 0 ? lowest : 0.0f;
    // The new rows start just out of view below and slide up together.
    const float start = std::max(lowest, target - kRowHeight * static_cast<float>(mNewEntries));
    table->setContentOffset({0, start}, false);
    table->setContentOffsetInDuration({0, target}, kScrollSeconds);
    mNewEntries = 0;
}

void CQuestEventList::addEntry(const char* icon, const std::string& title, const std::string& detail) {
    CEventUnit* entry = CEventUnit::create();
    entry->icon = icon;
    entry->title = title;
    entry->detail = detail;
    // Appending at the back keeps the vector in event order, which the row mapping in
    // tableCellAtIndex relies on.
    mEntries.emplace_back(entry);
    ++mNewEntries;
}

void CQuestEventList::onGetItem(unsigned itemID, unsigned count) {
    const CItemData* item = DatabaseItem()->rowWithID(itemID);
    addEntry("icon_box.png", quest_texts::kItemTitle,
             engine::format(quest_texts::kItemDetailFormat, item ? item->name.c_str() : "", count));
}

void CQuestEventList::onAttack(unsigned damage, bool critical) {
    addEntry("icon_slash.png", critical ? quest_texts::kCriticalTitle : quest_texts::kAttackTitle,
             engine::format(quest_texts::kAttackDetailFormat, damage));
}

void CQuestEventList::onDamage(unsigned damage, unsigned soldierID) {
    addEntry("icon_monster.png", quest_texts::kDamageTitle,
             engine::format(quest_texts::kDamageDetailFormat, soldierName(soldierID).c_str(), damage));
}

void CQuestEventList::onRunAway(unsigned soldierID) {
    // The row itself is needed here, besides the name, because the title also carries the
    // soldier's own text.
    const CSoldierData* soldier = DatabaseSoldier()->rowWithID(soldierID);
    addEntry("icon_exit.png",
             engine::format(quest_texts::kRunAwayTitleFormat, soldierName(soldierID).c_str(),
                            soldier ? soldier->text.c_str() : ""),
             quest_texts::kRunAwayDetail);
}

void CQuestEventList::onFinish() { addEntry("icon_gj2.png", quest_texts::kSuccessTitle, quest_texts::kSuccessDetail); }

void CQuestEventList::onFail() { addEntry("icon_gj1.png", quest_texts::kFailTitle, quest_texts::kFailDetail); }

bool CQuestEventList::onBackKey() {
    // The finish button's visibility serves as the sign that the expedition is over, since
    // setControlEnable switches it. Calling the button's own handler gives the key the same effect
    // and sound as a tap.
    if (!mpFinishButton || !mpFinishButton->isVisible()) return false;
    onFinishButtonPushed(mpFinishButton, engine::ControlEvent::TouchUpInside);
    return true;
}

void CQuestEventList::onFinishButtonPushed(engine::Node*, engine::ControlEvent) {
    if (getDelegate()) getDelegate()->onFinishButtonPushed();
    PlaySe(CShopSound::kSeClick);
}

void CQuestEventList::onContinueButtonPushed(engine::Node*, engine::ControlEvent) {
    if (getDelegate()) getDelegate()->onContinueButtonPushed();
    PlaySe(CShopSound::kSeClick);
}

unsigned CQuestEventList::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(mEntries.size());
}

engine::Size CQuestEventList::cellSizeForTable(engine::TableView*) { return {ScreenWidth(), kRowHeight}; }

engine::TableViewCell* CQuestEventList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // The cast gives null both for no spare cell and for one of another type, so one test covers
    // both.
    auto* cell = dynamic_cast<CShopTableViewCell*>(table->dequeueCell());
    if (!cell) cell = CShopTableViewCell::create();
    if (!cell) return nullptr;
    // Row 0 shows the newest entry: with 3 entries, row 0 maps to element 2 and row 2 to element
    // 0. A reused cell still holds its former entry, so image, title and detail are all set again.
    const CEventUnit* entry = mEntries[elementOfRow(static_cast<unsigned>(mEntries.size()), idx)].get();
    cell->setImage(entry->icon);
    cell->setString(entry->title);
    cell->setDetailString(entry->detail);
    cell->layoutContents();
    return cell;
}
