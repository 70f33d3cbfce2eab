// The daily poster's window: today's three sales targets with their progress, today's takings,
// the day's gem once all three are met, and a short message about the shop handed to the host to
// share.
#pragma once

#include <array>

#include "engine/ui/ControlEvent.h"
#include "flow/TLayoutBacked.h"
#include "shop/CShopPopupWindow.h"

namespace engine {
class LabelTTF;
class Sprite;
}
class CSpriteFontLabel;

class CPosterWindow final : public TLayoutBacked<CPosterWindow, CShopPopupWindow> {
public:
    static constexpr const char* kClassName = "CPosterWindow";
    static constexpr const char* kLayoutName = "PosterWindow";
    static constexpr unsigned kMissionCount = 3;
    static constexpr float kPositionX = 160;
    static constexpr float kPositionY = 260;
    // The buttons' tags in the layout.
    static constexpr int kGetBonusButtonTag = 1;
    static constexpr int kTweetButtonTag = 2;
    static constexpr int kCloseButtonTag = 9;

    // Refreshes every label from today's record; the shop calls it after each sale while shown.
    void setup() override;
    // Time has passed while the poster stood open (the game was away): a new day's targets replace
    // the ones shown, and when the reward shown as due was not taken, the butler says it is gone.
    void followDay();

    void onCloseButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onGetBonusButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onTweetButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    // Mission 1 to 3.
    CSpriteFontLabel* getCountLabel(unsigned mission) const { return mCountLabels.at(mission - 1); }
    engine::LabelTTF* getNameLabel(unsigned mission) const { return mNames.at(mission - 1); }
    engine::Sprite* getIcon(unsigned mission) const { return mIcons.at(mission - 1); }
    CSpriteFontLabel* getSellsLabel() const { return mpSellsLabel; }

    CPosterWindow() = default;

private:
    void close() override { onCloseButtonPushed(nullptr, engine::ControlEvent::TouchUpInside); }
    std::array<engine::Sprite*, kMissionCount> mIcons{};
    std::array<engine::LabelTTF*, kMissionCount> mNames{};
    std::array<engine::Node*, kMissionCount> mCountNodes{};
    engine::Node* mpSellsNode = nullptr;
    std::array<CSpriteFontLabel*, kMissionCount> mCountLabels{};
    CSpriteFontLabel* mpSellsLabel = nullptr;
    // The play day whose targets are shown, and whether their reward was there to take.
    unsigned mShownDay = 0;
    bool mShownBonusDue = false;
};
