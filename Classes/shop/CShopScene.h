// The shop floor, the first tab: where the visitors come in, buy and drop their coins, where the
// shelves are stocked and where the butler waits. Its per-frame step is the main loop of play.
//
// It holds no rules: each stored change is one call of the rules, after which it refreshes what
// it shows. Pending announcements (a story to start, a tutorial page, the sales made while away,
// a sales bonus, new mercenaries) come one per frame and so one per closed message, because every
// message pauses the scene until it closes.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "flow/CBaseScene.h"
#include "shop/CItemSelectWindow.h"
#include "shop/CShopFloorDelegate.h"
#include "shop/CShopWindowDelegate.h"

namespace engine {
class Node;
class Sprite;
}

class CAdviserWindow;
class CCharaData;
class CPosterWindow;
class CShelf;
class CShelfInfoWindow;
class CShopAdviser;
class CShopBackground;
class CShopLayer;
class CShopMoney;
class CShopMoneyManager;
class CSpriteFontLabel;
class CStatusBar;
class CVisitor;
class CVisitorManager;
class CVisitorSelector;

class CShopScene : public CBaseScene, public CShopFloorDelegate, public CShopWindowDelegate {
public:
    static constexpr unsigned kYoungLadyNo = 38;
    static constexpr float kYoungLadySpeed = 4.0f;
    static constexpr int kButlerZOrder = -4096;
    static constexpr int kValueLabelZOrder = -1;
    static constexpr float kPosterTouchRadius = 30.0f;
    static constexpr float kStoryMoveInSeconds = 0.25f;

    static CShopScene* scene();
    static CShopScene* create();

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void pauseScene() override;
    void resumeScene() override;
    void onEnterBackground() override;
    void onResumeFromBackground() override;

    // --- from the floor layer, in design coordinates -----------------------------------------
    void onTouchBegan(const engine::Vec2& point) override;
    void onTouchMoved(const engine::Vec2& point) override;
    void onTouchEnded(const engine::Vec2& point) override;

    // --- from the shelves and the shelf window --------------------------------------------------
    void onShelfSelected(unsigned shelf) override;
    void onShelfWindowDismissed() override;
    void onMinusButtonPushed(unsigned shelf) override;
    void onPlusButtonPushed(unsigned shelf) override;
    void onReloadButtonPushed(unsigned shelf) override;
    void onItemSelectButtonPushed(unsigned shelf) override;
    void onItemSelected(unsigned itemID, unsigned kind, unsigned sort) override;

    // --- from the visitors ------------------------------------------------------------------------
    void onVisitorArrived(CCharaData* chara, unsigned shelf) override;
    void onVisitorReturned(CVisitor* visitor) override;
    // Whether a unit was sold.
    bool onVisitorPurchased(unsigned shelf, bool sellNow) override;

    // --- from the coins and the butler ------------------------------------------------------------
    void onMoneyTapped(CShopMoney* money, unsigned value) override;
    void onAdviserPushed() override;

    // --- from the butler's window, the upgrades and the poster ----------------------------------
    void onPayMoney(unsigned storyNo) override;
    void onSetItems() override;
    void onAdvertise() override;
    void onUpgrade() override;
    void onUpgradeFinished() override;
    void onGotMissionBonus() override;

    CShopLayer* getLayer() const { return mpLayer; }
    CShelf* getShelf() const override { return mpShelf; }
    CShelfInfoWindow* getShelfWindow() const { return mpShelfWindow; }
    CAdviserWindow* getAdviserWindow() const { return mpAdviserWindow; }
    CPosterWindow* getPosterWindow() const { return mpPosterWindow; }
    CShopAdviser* getAdviser() const { return mpAdviser; }
    CStatusBar* getStatusBar() const { return mpStatusBar; }
    CVisitorSelector* getVisitorSelector() const { return mpVisitorSelector.get(); }
    CVisitorManager* getVisitorManager() const { return mpVisitorManager.get(); }
    CShopMoneyManager* getMoneyManager() const { return mpMoneyManager.get(); }
    engine::Sprite* getPoster() const { return mpPoster; }
    engine::Sprite* getPosterBadge() const { return mpPosterBadge; }
    bool isReady() const { return mReady; }
    unsigned getItemTargetShelf() const { return mItemTargetShelf; }
    struct ValueLabel {
        engine::RefPtr<CSpriteFontLabel> label;
        engine::Vec2 restingPlace;
    };
    const std::vector<ValueLabel>& getValueLabels() const { return mValueLabels; }

    CShopScene() = default;
    ~CShopScene() override;

private:
    bool checkStoryProgress();
    bool checkTutorial();
    bool checkAutoSells();
    // The butler starts selling for the time the floor is not shown.
    void startAwaySales();
    // The pending away sales, held while the game is shown in a window over the floor, go on from
    // where they were.
    void holdAwaySales();
    void releaseAwaySales();
    bool checkBonus();
    bool checkNewSoldier();
    void updateFever(float dt);
    void setPosterNew();
    void onPosterPushed();
    void showValueLabel(unsigned value, const engine::Vec2& at);
    engine::Vec2 clearPlaceForValue(engine::Vec2 at, float width, float height) const;
    void onValueLabelDismissed(engine::Node* label);
    void onNewApp();
    void onJumpStore();
    // The coins of an amount, popping onto the floor from a point.
    void dropMoney(unsigned value, const engine::Vec2& from);
    void refreshShelves();

    // Owned by the scene's tree.
    CShopLayer* mpLayer = nullptr;
    CShopBackground* mpBackground = nullptr;
    CShelf* mpShelf = nullptr;
    CShopAdviser* mpAdviser = nullptr;
    CShelfInfoWindow* mpShelfWindow = nullptr;
    CAdviserWindow* mpAdviserWindow = nullptr;
    CStatusBar* mpStatusBar = nullptr;
    CPosterWindow* mpPosterWindow = nullptr;
    engine::Sprite* mpPoster = nullptr;
    engine::Sprite* mpPosterBadge = nullptr;
    // Owned here.
    engine::RefPtr<CVisitorSelector> mpVisitorSelector;
    engine::RefPtr<CVisitorManager> mpVisitorManager;
    engine::RefPtr<CShopMoneyManager> mpMoneyManager;
    // The values still floating over the floor, and where each stops rising.
    std::vector<ValueLabel> mValueLabels;

    bool mReady = false;
    bool mCheckStory = false;
    bool mCheckTutorial = false;
    bool mCheckAutoSells = false;
    bool mCheckNewSoldier = false;
    // Left for another scene, which is pushed over this one when the floor comes back to it.
    bool mCovered = false;
    // When the away sales were last held; 0 while they run or none are pending.
    unsigned mAwaySalesHeldSince = 0;
    unsigned mItemTargetShelf = 0;
    unsigned mItemKind = CItemSelectWindow::kKindAll;
    unsigned mItemSort = CItemSelectWindow::kSortNew;
};
