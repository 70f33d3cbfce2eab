/*
 * Keeps the number of hired mercenaries and shows it against the capacity held in the save data.
 * Hiring and dismissing go through add and sub, which move the count by one and then call update
 * to rewrite the label. The capacity is read afresh on each call instead of being stored, so a
 * raised capacity shows at the next update. Until the first update or reset the label holds only
 * its placeholder text.
 */
#include "quest/CSoldierCapacityView.h"

#include "engine/base/Format.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "frame/CUtility.h"
#include "quest/QuestTexts.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"
#include "widgets/CDappleFontLabel.h"

namespace {
constexpr float kHelmScale = 0.75f;
const engine::Vec2 kHelmPosition(12, 162);
const engine::Vec2 kCountPosition(41, 163);
} // namespace

CSoldierCapacityView* CSoldierCapacityView::create() { return engine::createAutoreleased<CSoldierCapacityView>(); }

bool CSoldierCapacityView::init() {
    if (!engine::Node::init()) return false;
    engine::Sprite* helm = engine::Sprite::createWithSpriteFrameName("icon_helm.png");
    mpCountLabel = CDappleFontLabel::create("9/9", CSpriteFontDapple::kDappleNormal);
    if (!helm || !mpCountLabel) return false;
    helm->setScale(kHelmScale);
    // The y offsets count down from the top of the screen: at a height of 480, 162 becomes 318.
    helm->setPosition({kHelmPosition.x, ScreenHeight() - kHelmPosition.y});
    addChild(helm);
    mpCountLabel->setPosition({kCountPosition.x, ScreenHeight() - kCountPosition.y});
    addChild(mpCountLabel);
    return true;
}

void CSoldierCapacityView::update(bool pulse) {
    mpCountLabel->setString(engine::format(quest_texts::kRatioFormat, mCount, Savedata()->quests().getSoldierCapacity()));
    if (!pulse) return;
    // A pulse may still be running after quick taps; stopping it and restoring scale 1 keeps two
    // sequences from fighting over the scale.
    mpCountLabel->stopAllActions();
    mpCountLabel->setScale(1.0f);
    mpCountLabel->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kPulseSeconds, kPulseScale),
        engine::ScaleTo::create(kPulseSeconds, 1.0f),
    }));
}

bool CSoldierCapacityView::add() {
    // At 3 of 3 the count stays 3, but the label still pulses to answer the tap.
    if (mCount >= Savedata()->quests().getSoldierCapacity()) {
        update(true);
        return false;
    }
    ++mCount;
    update(true);
    return true;
}

bool CSoldierCapacityView::sub() {
    // The count is unsigned, so taking one from zero would wrap to a huge number.
    if (mCount == 0) return false;
    --mCount;
    update(true);
    return true;
}

void CSoldierCapacityView::reset() {
    mCount = 0;
    update(false);
}
