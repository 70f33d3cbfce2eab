/*
 * Adds a power icon, a cost and a time to the shop row. init places them once, and the setters
 * change only text and visibility as the list fills the row.
 */
#include "quest/CQuestListCell.h"

#include "engine/base/Format.h"
#include "frame/CUtility.h"
#include "quest/CQuestPieces.h"
#include "quest/QuestTexts.h"

namespace {
const engine::Vec2 kPowerIconPosition(263, 27);
const engine::Vec2 kCostPosition(273, 27);
const engine::Vec2 kTimePosition(316, 10);
} // namespace

CQuestListCell* CQuestListCell::create() { return engine::createAutoreleased<CQuestListCell>(); }

bool CQuestListCell::init() {
    if (!CShopTableViewCell::init()) return false;
    mpCostLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleRed, kCostPosition);
    mpTimeLabel =
        CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleSmall, kTimePosition, CSpriteFontLabel::kAlignRight);
    // A missing piece fails the whole cell, so the setters can use both labels without a null
    // test.
    if (!CQuestPieces::addIcon(this, "icon_power.png", kPowerIconPosition) || !mpCostLabel || !mpTimeLabel) {
        return false;
    }
    mpTimeLabel->setVisible(false);
    return true;
}

void CQuestListCell::setCost(unsigned cost) { mpCostLabel->setString(engine::format(quest_texts::kCostFormat, cost)); }

void CQuestListCell::setSecond(unsigned seconds) {
    // Set both ways because rows are reused: one that hid its time for a dungeon within reach must
    // show it for the next.
    mpTimeLabel->setVisible(seconds > 0);
    if (seconds > 0) mpTimeLabel->setString(timeStringWithSecond(static_cast<int>(seconds)));
}
