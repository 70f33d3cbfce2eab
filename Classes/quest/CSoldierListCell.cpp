/*
 * Builds the widgets of a row once in init and refills them in setupWithData, so that one cell can
 * serve different kinds as the table reuses it. Whether the kind is locked decides which widgets
 * show: the two buttons and a wage, or the unlock text and a dash. A tap on a button travels to
 * the list set by setList, together with the kind id stored by the last setupWithData.
 */
#include "quest/CSoldierListCell.h"

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "quest/CQuestButton.h"
#include "quest/CQuestPieces.h"
#include "quest/CSoldierList.h"
#include "quest/QuestTexts.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"

namespace {
constexpr const char* kNameFont = "rounded-mplus-1m-regular.ttf";
constexpr float kNameSize = 17;
constexpr float kUnlockSize = 14;
constexpr float kButtonFontSize = 16;
const engine::Color3B kBlack(0, 0, 0);
const engine::Vec2 kCharacterPosition(26, 38);

} // namespace

CSoldierListCell* CSoldierListCell::create() { return engine::createAutoreleased<CSoldierListCell>(); }

bool CSoldierListCell::init() {
    if (!CShopTableViewCell::init()) return false;
    // The first icon that cannot be added ends the chain and fails the whole cell.
    if (!CQuestPieces::addIcon(this, "icon_heart.png", {61, 34}) ||
        !CQuestPieces::addIcon(this, "icon_sword.png", {61, 19}) ||
        !CQuestPieces::addIcon(this, "icon_coin.png", {238, 55})) {
        return false;
    }
    mpNameLabel = engine::LabelTTF::create("", kNameFont, kNameSize);
    if (!mpNameLabel) return false;
    // Anchored at its left edge, so names of different lengths all start at x 54.
    mpNameLabel->setAnchorPoint({0, 0.5f});
    mpNameLabel->setPosition({54, 55});
    mpNameLabel->setColor(kBlack);
    addChild(mpNameLabel);
    mpHpLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleNormal, {72, 35});
    mpAttackLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleNormal, {72, 19});
    mpWageLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleNormal, {248, 55});
    mpHireButton = CQuestButton::create(quest_texts::kHireButton, kButtonFontSize, 104, 0.3f);
    mpFireButton = CQuestButton::create(quest_texts::kDismissButton, kButtonFontSize, 50, 0.5f);
    mpUnlockLabel = engine::LabelTTF::create("", kNameFont, kUnlockSize);
    // One check covers the labels and both buttons, before any of them is used below.
    if (!mpHpLabel || !mpAttackLabel || !mpWageLabel || !mpHireButton || !mpFireButton || !mpUnlockLabel) return false;
    mpHireButton->setName("hire");
    mpHireButton->setPosition({200, 21});
    mpHireButton->setTouchPriority(kButtonTouchPriority);
    mpHireButton->addHandler(engine::ControlEvent::TouchUpInside, this, &CSoldierListCell::onHireButtonPushed);
    // The helm is only decoration: without its picture the button still works, and init goes on.
    if (engine::Sprite* helm = engine::Sprite::createWithSpriteFrameName("icon_helm.png")) {
        helm->setPosition({18, 14});
        mpHireButton->addChild(helm);
    }
    addChild(mpHireButton);
    mpFireButton->setName("fire");
    mpFireButton->setPosition({284, 21});
    mpFireButton->setTouchPriority(kButtonTouchPriority);
    mpFireButton->addHandler(engine::ControlEvent::TouchUpInside, this, &CSoldierListCell::onFireButtonPushed);
    addChild(mpFireButton);
    // Anchored at its right edge, so the text ends at x 310 and a longer level number grows to the
    // left.
    mpUnlockLabel->setAnchorPoint({1, 0.5f});
    mpUnlockLabel->setPosition({310, 15});
    mpUnlockLabel->setColor(kBlack);
    mpUnlockLabel->setVisible(false);
    addChild(mpUnlockLabel);
    return true;
}

void CSoldierListCell::setupWithData(const CSoldierData* row) {
    // The figure is the one widget made anew for each row; without this removal a reused cell
    // would show the old figure beneath the new one.
    if (mpCharacter) mpCharacter->removeFromParent();
    mpCharacter = CCharacterFactory::sharedInstance()->characterWithNo(row->charaNo);
    // A kind whose figure cannot be made still gets its texts and buttons. The pointer is then
    // null, so the next refill has nothing to remove.
    if (mpCharacter) {
        mpCharacter->turnDown();
        mpCharacter->setPosition(kCharacterPosition);
        addChild(mpCharacter);
    }
    mpNameLabel->setString(row->name);
    mpHpLabel->setString(engine::format(quest_texts::kNumberFormat, row->hp));
    // The bonus is added for display only and the row stays unchanged: attack 10 with a bonus of 2
    // reads 12.
    mpAttackLabel->setString(
        engine::format(quest_texts::kNumberFormat, row->attack + Savedata()->quests().getSoldierAttackBonus()));
    // A kind of level 3 is locked at grow level 2 and open from 3 on. Visibility is set both ways
    // each time, because the cell may last have shown the opposite case.
    const bool locked = SaveShop()->getGrowLevel() < row->level;
    mpHireButton->setVisible(!locked);
    mpFireButton->setVisible(!locked);
    mpUnlockLabel->setVisible(locked);
    if (locked) {
        mpWageLabel->setString(quest_texts::kLockedWage);
        mpUnlockLabel->setString(engine::format(quest_texts::kUnlockFormat, row->level));
    } else {
        // The wage shown is the discounted one, not the plain cost of the row.
        mpWageLabel->setString(
            engine::format(quest_texts::kMoneyFormat, Savedata()->quests().discountedWage(row->cost)));
    }
    // The button handlers send this id, so it has to change together with what the row shows.
    mKind = row->id;
}

void CSoldierListCell::onHireButtonPushed(engine::Node*, engine::ControlEvent) {
    // A cell that has not been given a list ignores the tap.
    if (mpList) mpList->onHire(mKind);
}

void CSoldierListCell::onFireButtonPushed(engine::Node*, engine::ControlEvent) {
    if (mpList) mpList->onFire(mKind);
}
