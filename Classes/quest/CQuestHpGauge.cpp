/*
 * Draws a bar with its HP text, a heart, and a sword with the attack number, all from four stored
 * values. Each setter stores its value and calls refresh, which rewrites the bar and both texts,
 * so the picture keeps up with the values. crush only starts actions and leaves the values alone;
 * reset ends those actions and undoes their fade and turn.
 */
#include "quest/CQuestHpGauge.h"

#include "engine/base/Format.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "frame/CUtility.h"
#include "quest/CQuestPieces.h"
#include "quest/QuestTexts.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CProgressBar.h"

namespace {
const engine::Color3B kBaseColor(255, 32, 32);
const engine::Color3B kBarColor(0, 200, 0);
// The heart says the bar is life, as the sword says the number under it is attack.
const engine::Vec2 kHeartPosition(-CProgressBar::kDefaultWidth / 2 - 9, 0);
const engine::Vec2 kSwordPosition(-30, -18);
const engine::Vec2 kAttackPosition(-20, -18);
const engine::Vec2 kCrushMove(60, 20);
constexpr float kCrushTurn = 180.0f;
} // namespace

CQuestHpGauge* CQuestHpGauge::create() { return engine::createAutoreleased<CQuestHpGauge>(); }

bool CQuestHpGauge::init() {
    if (!engine::Node::init()) return false;
    // Lets the fade that crush runs on this node reach its children, the icons among them.
    setCascadeOpacityEnabled(true);
    mpBar = CProgressBar::create();
    mpAttackLabel = CDappleFontLabel::create("0", CSpriteFontDapple::kDappleNormal);
    engine::Sprite* sword = engine::Sprite::createWithSpriteFrameName("icon_sword.png");
    if (!mpBar || !mpAttackLabel || !sword) return false;
    mpBar->setBaseColor(kBaseColor);
    mpBar->setBarColor(kBarColor);
    addChild(mpBar);
    if (!CQuestPieces::addIcon(this, "icon_heart.png", kHeartPosition)) return false;
    sword->setPosition(kSwordPosition);
    addChild(sword);
    mpAttackLabel->setAlignment(CSpriteFontLabel::kAlignLeft);
    mpAttackLabel->setPosition(kAttackPosition);
    addChild(mpAttackLabel);
    // Gives a new gauge its first texts, "0/0" and an attack of 0.
    refresh();
    return true;
}

void CQuestHpGauge::setHp(unsigned hp) {
    mHp = hp;
    refresh();
}

void CQuestHpGauge::setHpMax(unsigned hpMax) {
    mHpMax = hpMax;
    refresh();
}

void CQuestHpGauge::setAttack(unsigned attack) {
    mAttack = attack;
    refresh();
}

void CQuestHpGauge::setHpHidden(bool hidden) {
    mHpHidden = hidden;
    refresh();
}

void CQuestHpGauge::reset() {
    mHp = 0;
    mHpMax = 0;
    mAttack = 0;
    mHpHidden = false;
    // crush runs actions on three nodes, so all three are stopped, and before the opacity is
    // restored: a fade still running would lower it again. The position is not touched here.
    stopAllActions();
    mpBar->stopAllActions();
    mpAttackLabel->stopAllActions();
    setOpacity(255);
    mpBar->setOpacity(255);
    mpAttackLabel->setOpacity(255);
    setRotation(0);
    refresh();
}

void CQuestHpGauge::crush() {
    // The side is read from where the gauge stands: on the right half it moves by (60, 20) and
    // turns 180 degrees, on the left by (-60, 20) and turns -180.
    const bool right = getPosition().x >= ScreenWidth() / 2;
    const engine::Vec2 move(right ? kCrushMove.x : -kCrushMove.x, kCrushMove.y);
    runAction(engine::Spawn::create({
        engine::EaseSineOut::create(engine::MoveBy::create(kCrushSeconds, move)),
        engine::RotateBy::create(kCrushSeconds, right ? kCrushTurn : -kCrushTurn),
        engine::FadeTo::create(kCrushSeconds, 0),
    }));
    mpBar->runAction(engine::FadeTo::create(kCrushSeconds, 0));
    mpAttackLabel->runAction(engine::FadeTo::create(kCrushSeconds, 0));
}

void CQuestHpGauge::refresh() {
    // A maximum of 0 would divide by zero, so it shows a full bar instead, even when the HP is
    // hidden.
    if (mHpMax == 0) {
        mpBar->setProgressRate(1.0f);
        mpBar->setString("0/0");
    } else {
        // 30 of 120 HP gives a rate of 0.25. Hiding replaces only the text, never the rate.
        mpBar->setProgressRate(static_cast<float>(mHp) / static_cast<float>(mHpMax));
        const std::string text =
            mHpHidden ? quest_texts::kHiddenHp : engine::format(quest_texts::kRatioFormat, mHp, mHpMax);
        mpBar->setString(text.c_str());
    }
    mpAttackLabel->setString(engine::format(quest_texts::kNumberFormat, mAttack));
}
