#include "quest/CQuestListCell.h"

#include "engine/base/Format.h"
#include "engine/render/Sprite.h"
#include "frame/CUtility.h"
#include "quest/QuestTexts.h"
#include "widgets/CDappleFontLabel.h"

namespace {
const engine::Vec2 kPowerIconPosition(263, 27);
const engine::Vec2 kCostPosition(273, 27);
const engine::Vec2 kTimePosition(316, 10);
constexpr float kTimeScale = 0.75f;
} // namespace

CQuestListCell* CQuestListCell::create() { return engine::createAutoreleased<CQuestListCell>(); }

bool CQuestListCell::init() {
    if (!CShopTableViewCell::init()) return false;
    engine::Sprite* power = engine::Sprite::createWithSpriteFrameName("icon_power.png");
    mpCostLabel = CDappleFontLabel::create("", CSpriteFontDapple::kDappleRed);
    mpTimeLabel = CDappleFontLabel::create("", CSpriteFontDapple::kDappleNormal);
    if (!power || !mpCostLabel || !mpTimeLabel) return false;
    power->setPosition(kPowerIconPosition);
    addChild(power);
    mpCostLabel->setAlignment(CSpriteFontLabel::kAlignLeft);
    mpCostLabel->setPosition(kCostPosition);
    addChild(mpCostLabel);
    mpTimeLabel->setAlignment(CSpriteFontLabel::kAlignRight);
    mpTimeLabel->setPosition(kTimePosition);
    mpTimeLabel->setScale(kTimeScale);
    mpTimeLabel->setVisible(false);
    addChild(mpTimeLabel);
    return true;
}

void CQuestListCell::setCost(unsigned cost) { mpCostLabel->setString(engine::format(quest_texts::kCostFormat, cost)); }

void CQuestListCell::setSecond(unsigned seconds) {
    mpTimeLabel->setVisible(seconds > 0);
    if (seconds > 0) mpTimeLabel->setString(timeStringWithSecond(static_cast<int>(seconds)));
}
