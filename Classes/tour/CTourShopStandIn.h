// Until the tour reaches the shop's windows from the real shop floor: a plain scene that holds the
// butler's window and the daily poster as the floor does and answers their reports the way the
// floor does for what the tour shows (the upgrade button opens the upgrades).
#pragma once

#include "flow/CBaseScene.h"
#include "shop/CItemSelectDelegate.h"
#include "shop/CShopWindowDelegate.h"

class CAdviserWindow;
class CPosterWindow;

class CTourShopStandIn final : public CBaseScene, public CShopWindowDelegate, public CItemSelectDelegate {
public:
    static constexpr const char* kAdviserName = "adviser";
    static constexpr const char* kPosterName = "poster";

    static CTourShopStandIn* create();
    bool init() override;

    CAdviserWindow* getAdviser() const { return mpAdviser; }
    CPosterWindow* getPoster() const { return mpPoster; }

    void onPayMoney() override {}
    void onAdvertise() override {}
    void onSetItems() override {}
    void onUpgrade() override;
    void onUpgradeFinished() override {}
    void onGotMissionBonus() override {}
    void onItemSelected(unsigned, unsigned, unsigned) override {}

private:
    CAdviserWindow* mpAdviser = nullptr;
    CPosterWindow* mpPoster = nullptr;
};
