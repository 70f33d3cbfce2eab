// The info tab: a menu and three panels (statistics, settings, credits), one shown at a time, and
// the how-to-play pages pushed over it. The panels are made with the scene and kept while it
// lives; leaving the tab throws them away, so the figures are current at each visit.
#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "flow/CBaseScene.h"
#include "info/CInfoDelegate.h"

class CInfoConfig;
class CInfoLayer;
class CInfoMenu;
class CInfoPanel;
class CInfoRights;
class CInfoShopData;

class CInfoScene : public CBaseScene, public CInfoDelegate {
public:
    static CInfoScene* scene();
    bool init() override;

    void showMenu() override;
    void showShopData() override;
    void showConfig() override;
    void showRights() override;
    void showHowToPlay() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    CInfoLayer* getLayer() const { return mpLayer.get(); }
    CInfoMenu* getMenu() const { return mpMenu.get(); }
    CInfoShopData* getShopData() const { return mpShopData.get(); }
    CInfoConfig* getConfig() const { return mpConfig.get(); }
    CInfoRights* getRights() const { return mpRights.get(); }

    CInfoScene() = default;

private:
    std::array<CInfoPanel*, 4> panels() const;
    void show(CInfoPanel* panel);

    engine::RefPtr<CInfoLayer> mpLayer;
    engine::RefPtr<CInfoMenu> mpMenu;
    engine::RefPtr<CInfoShopData> mpShopData;
    engine::RefPtr<CInfoConfig> mpConfig;
    engine::RefPtr<CInfoRights> mpRights;
    // Set once the first entering transition is over; later entries come back from a pushed scene.
    bool mEntered = false;
};
