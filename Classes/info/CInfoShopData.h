// The shop's statistics: its name (which can be changed from here), its totals since it opened,
// and one treasure for every debt repaid so far. The figures are read once, when the panel is
// made with its scene; only the name is read again, after renaming.
#pragma once

#include <array>

#include "engine/ui/ControlEvent.h"
#include "flow/TLayoutBacked.h"
#include "info/CInfoPanel.h"

namespace engine {
class LabelTTF;
}

class CSavedataLog;

class CInfoShopData : public TLayoutBacked<CInfoShopData, CInfoPanel> {
public:
    static constexpr const char* kClassName = "CInfoShopData";
    static constexpr const char* kLayoutName = "InfoShopData";
    // The row of treasures (24 points wide each) starts in the caption's column, clear of the frame.
    static constexpr float kFirstTreasureX = 42.0f;
    static constexpr float kTreasureSpacing = 30.0f;
    static constexpr float kTreasureY = 80.0f;

    void updateShopName();
    void onChangeNameButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    engine::LabelTTF* getNameLabel() const { return mpName; }

    CInfoShopData() = default;

private:
    // A total of the log record and the label that shows it.
    struct Figure {
        const char* member;
        engine::LabelTTF* CInfoShopData::*label;
        unsigned (CSavedataLog::*value)() const;
        const char* format;
    };
    static const std::array<Figure, 10>& figures();

    void addTreasures();

    engine::LabelTTF* mpName = nullptr;
    engine::LabelTTF* mpTotalSells = nullptr;
    engine::LabelTTF* mpTotalSellCount = nullptr;
    engine::LabelTTF* mpVisitorCount = nullptr;
    engine::LabelTTF* mpFeverCount = nullptr;
    engine::LabelTTF* mpCallCount = nullptr;
    engine::LabelTTF* mpQuestCount = nullptr;
    engine::LabelTTF* mpSoldierCount = nullptr;
    engine::LabelTTF* mpSoldierCost = nullptr;
    engine::LabelTTF* mpAdviserSells = nullptr;
    engine::LabelTTF* mpAdviserPocketMoney = nullptr;
};
