// The strip at the top of the shop: the shop's name, the kingdom development level, the money,
// the gems and the fever gauge. It only shows what the records hold at its last update; the shop
// scene tells it when to update.
#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/TLayoutBacked.h"
#include "widgets/CProgressBar.h"
#include "widgets/CSpriteFontLabel.h"

namespace engine {
class LabelTTF;
}

class CStatusBar : public TLayoutBacked<CStatusBar, engine::Layer>, public engine::LayoutOwner {
public:
    static constexpr const char* kClassName = "CStatusBar";
    static constexpr const char* kLayoutName = "StatusBar";
    // From this amount on the money is shown without its unit, so that the number keeps fitting.
    static constexpr unsigned kMoneyWithoutUnit = 10000000;
    static constexpr float kFeverBarWidth = 80.0f;

    void updateName();
    void updateMoney();
    void updateGem();
    void updateGrow();
    void updateFever();
    void updateAll();

    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    engine::LabelTTF* getNameLabel() const { return mpName; }
    engine::LabelTTF* getGrowLevelLabel() const { return mpGrowLevel; }
    CSpriteFontLabel* getMoneyLabel() const { return mpMoneyLabel.get(); }
    CSpriteFontLabel* getGemLabel() const { return mpGemLabel.get(); }
    CProgressBar* getFeverBar() const { return mpFeverBar.get(); }

    CStatusBar() = default;

private:
    // Owned by the bar's own tree; a layout that lacks one is refused.
    engine::LabelTTF* mpName = nullptr;
    engine::LabelTTF* mpGrowLevel = nullptr;
    engine::RefPtr<CSpriteFontLabel> mpMoneyLabel;
    engine::RefPtr<CSpriteFontLabel> mpGemLabel;
    engine::RefPtr<CProgressBar> mpFeverBar;
    engine::Node* mpFeverNode = nullptr;
    engine::Node* mpMoneyNode = nullptr;
    engine::Node* mpGemNode = nullptr;
};
