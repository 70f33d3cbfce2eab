// A row of the mercenary list: one kind of mercenary with its figure, strength and wage, and the
// buttons that hire or dismiss one of that kind; a kind still locked shows what unlocks it instead.
#pragma once

#include "data/CSoldierData.h"
#include "engine/ui/ControlEvent.h"
#include "widgets/CShopTableViewCell.h"

namespace engine {
class ControlButton;
class LabelTTF;
}
class CCharacter;
class CSoldierList;
class CSpriteFontLabel;

class CSoldierListCell : public CShopTableViewCell {
public:
    static constexpr float kHeight = 70.0f;
    static constexpr int kButtonTouchPriority = -129;

    static CSoldierListCell* create();
    bool init() override;
    float getCellHeight() const override { return kHeight; }

    void setList(CSoldierList* list) { mpList = list; }
    void setupWithData(const CSoldierData* row);

    void onHireButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onFireButtonPushed(engine::Node* sender, engine::ControlEvent event);

    unsigned getKind() const { return mKind; }
    engine::LabelTTF* getNameLabel() const { return mpNameLabel; }
    engine::LabelTTF* getUnlockLabel() const { return mpUnlockLabel; }
    CSpriteFontLabel* getHpLabel() const { return mpHpLabel; }
    CSpriteFontLabel* getAttackLabel() const { return mpAttackLabel; }
    CSpriteFontLabel* getWageLabel() const { return mpWageLabel; }
    engine::ControlButton* getHireButton() const { return mpHireButton; }
    engine::ControlButton* getFireButton() const { return mpFireButton; }

    CSoldierListCell() = default;

private:
    CSoldierList* mpList = nullptr;
    CCharacter* mpCharacter = nullptr;
    engine::LabelTTF* mpNameLabel = nullptr;
    engine::LabelTTF* mpUnlockLabel = nullptr;
    CSpriteFontLabel* mpHpLabel = nullptr;
    CSpriteFontLabel* mpAttackLabel = nullptr;
    CSpriteFontLabel* mpWageLabel = nullptr;
    engine::ControlButton* mpHireButton = nullptr;
    engine::ControlButton* mpFireButton = nullptr;
    unsigned mKind = 0;
};
