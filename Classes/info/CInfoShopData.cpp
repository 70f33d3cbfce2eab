/*
 * Connects the statistics panel's labels to its layout, then writes the saved totals, the shop's
 * name and a row of treasures into the panel. One static table pairs a label with its getter in
 * the log and its text format; binding and filling both walk it, so they cannot drift apart.
 * Labels must be bound before the fill, because an unbound one is null and is passed over.
 */
#include "info/CInfoShopData.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "flow/CSceneFlow.h"
#include "info/InfoTexts.h"
#include "rules/CSavedataUtility.h"
#include "sound/CShopSound.h"
#include "story/StoryScreens.h"

// The rows hold pointers to members rather than to labels, so one table serves any panel;
// `this->*` picks the label of the panel at hand. The getters return unsigned, so a row's format
// needs exactly one %u.
const std::array<CInfoShopData::Figure, 10>& CInfoShopData::figures() {
    using namespace info_texts;
    static const std::array<Figure, 10> table{{
        {"mpTotalSells", &CInfoShopData::mpTotalSells, &CSavedataLog::getSells, kMoney},
        {"mpTotalSellCount", &CInfoShopData::mpTotalSellCount, &CSavedataLog::getSellCount, kUnits},
        {"mpVisitorCount", &CInfoShopData::mpVisitorCount, &CSavedataLog::getVisitorCount, kPeople},
        {"mpFeverCount", &CInfoShopData::mpFeverCount, &CSavedataLog::getFeverCount, kTimes},
        {"mpCallCount", &CInfoShopData::mpCallCount, &CSavedataLog::getCallCount, kTimes},
        {"mpQuestCount", &CInfoShopData::mpQuestCount, &CSavedataLog::getQuestCount, kTimes},
        {"mpSoldierCount", &CInfoShopData::mpSoldierCount, &CSavedataLog::getSoldierCount, kPeople},
        {"mpSoldierCost", &CInfoShopData::mpSoldierCost, &CSavedataLog::getSoldierCost, kMoney},
        {"mpAdviserSells", &CInfoShopData::mpAdviserSells, &CSavedataLog::getAdviserSells, kMoney},
        {"mpAdviserPocketMoney", &CInfoShopData::mpAdviserPocketMoney, &CSavedataLog::getAdviserPocketMoney, kMoney},
    }};
    return table;
}

void CInfoShopData::describeLayout(engine::LayoutBinder& binder) {
    binder.handler<CInfoPanel>("onBackButtonPushed", this, &CInfoPanel::onBackButtonPushed);
    binder.member("mpName", mpName);
    for (const Figure& figure : figures()) binder.member(figure.member, this->*figure.label);
    binder.handler("onChangeNameButtonPushed", this, &CInfoShopData::onChangeNameButtonPushed);
}

void CInfoShopData::onLayoutLoaded() {
    CInfoPanel::onLayoutLoaded();

    updateShopName();
    const CSavedataLog* log = SaveLog();
    for (const Figure& figure : figures()) {
        if (engine::LabelTTF* label = this->*figure.label) label->setString(engine::format(figure.format, (log->*figure.value)()));
    }
    addTreasures();
}

// Adds sprites without removing earlier ones, so a second call on the same panel would double the
// row.
void CInfoShopData::addTreasures() {
    const unsigned progress = SaveUser()->getStoryProgress();
    // The step in progress earns no treasure yet: progress 4 gives steps 1 to 3, at x 42, 72 and
    // 102. Writing the test as `progress - 1` would wrap round at progress 0.
    for (unsigned step = 1; step + 1 <= progress; ++step) {
        engine::Sprite* treasure = engine::Sprite::createWithSpriteFrameName(engine::format("spitem_%02u.png", step));
        // The position follows the step, so a missing picture leaves a gap and the others keep
        // their places.
        if (!treasure) continue;
        treasure->setName(engine::format("treasure%u", step));
        treasure->setPosition({kFirstTreasureX + kTreasureSpacing * static_cast<float>(step - 1), kTreasureY});
        addChild(treasure);
    }
}

void CInfoShopData::updateShopName() {
    if (mpName) mpName->setString(SaveUser()->getName());
}

void CInfoShopData::onChangeNameButtonPushed(engine::Node*, engine::ControlEvent) {
    CSceneFlow::go(story_steps::kRename);
    PlaySe(CShopSound::kSeClick);
}
