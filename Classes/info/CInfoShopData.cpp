#include "info/CInfoShopData.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutBinding.h"
#include "flow/CSceneFlow.h"
#include "info/InfoTexts.h"
#include "rules/CSavedataUtility.h"
#include "sound/CShopSound.h"

CInfoShopData* CInfoShopData::create() { return engine::createAutoreleased<CInfoShopData>(); }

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

bool CInfoShopData::onAssignMember(engine::Ref*, const char* name, engine::Node* node) {
    if (engine::bindLayoutMember(name, "mpName", node, mpName)) return true;
    for (const Figure& figure : figures()) {
        if (engine::bindLayoutMember(name, figure.member, node, this->*figure.label)) return true;
    }
    return false;
}

engine::LayoutHandler CInfoShopData::onResolveHandler(engine::Ref*, const char* name) {
    const std::string handler = name ? name : "";
    if (handler == "onBackButtonPushed") return engine::bindHandler<CInfoPanel>(this, &CInfoPanel::onBackButtonPushed);
    if (handler == "onChangeNameButtonPushed") return engine::bindHandler(this, &CInfoShopData::onChangeNameButtonPushed);
    return {};
}

void CInfoShopData::onLayoutLoaded() {
    engine::requireLayoutMember(mpName, "mpName");
    for (const Figure& figure : figures()) engine::requireLayoutMember(this->*figure.label, figure.member);
    CInfoPanel::onLayoutLoaded();

    updateShopName();
    const CSavedataLog* log = SaveLog();
    for (const Figure& figure : figures()) {
        if (engine::LabelTTF* label = this->*figure.label) label->setString(engine::format(figure.format, (log->*figure.value)()));
    }
    addTreasures();
}

void CInfoShopData::addTreasures() {
    const unsigned progress = SaveUser()->getStoryProgress();
    for (unsigned step = 1; step + 1 <= progress; ++step) {
        engine::Sprite* treasure = engine::Sprite::createWithSpriteFrameName(engine::format("spitem_%02u.png", step));
        if (!treasure) continue;
        treasure->setName(engine::format("treasure%u", step));
        treasure->setPosition({kTreasureSpacing * static_cast<float>(step) + kTreasureShift, kTreasureY});
        addChild(treasure);
    }
}

void CInfoShopData::updateShopName() {
    if (mpName) mpName->setString(SaveUser()->getName());
}

void CInfoShopData::onChangeNameButtonPushed(engine::Node*, engine::ControlEvent) {
    CSceneFlow::go(CSceneFlow::kStepRename);
    PlaySe(CShopSound::kSeClick);
}
