// The base of every full-screen scene of the game.
//
// On every entry it applies the real time that passed and saves all records, so that a game
// stopped anywhere resumes from the last screen change. The four tab scenes turn on the tab bar
// (made on their first entry, at the bottom, with the banner strip below it) and the banner; every
// other scene, and the bare scene that hosts full-screen windows, leaves both off and so hides the
// banner while it is shown.
//
// Modal windows freeze the scene beneath them through pauseScene and resumeScene; scenes whose
// actors live in nodes of their own (visitors, coins, the butler) extend both.
//
// The back key goes to the scene on stage: it closes the topmost part that can be closed (see
// CBackKeyTarget); with nothing to close, it is the host's to decide what it means.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "flow/CTabBar.h"

class CBaseScene : public engine::Scene, public engine::KeypadDelegate {
public:
    // The tag of the shake action, so that stopShake finds it.
    static constexpr int kShakeActionTag = 101;

    // A bare scene: the host of full-screen windows pushed over the current one.
    static CBaseScene* create();

    // What a standing scene asks every frame whether it has a word to say over the screen (the
    // composition root gives the save-failure notice); true when it said it. Dropped with every
    // singleton.
    using StandingNotice = bool (*)();
    static void setStandingNotice(StandingNotice notice);

    // Set by a subclass's creation step, before the scene is first entered.
    void setTabBarEnable(bool enable) { mTabBarEnable = enable; }
    void setAdEnable(bool enable) { mAdEnable = enable; }
    bool isTabBarEnable() const { return mTabBarEnable; }
    bool isAdEnable() const { return mAdEnable; }

    // The tab bar, made on the first entry of a scene that enables it; null before and otherwise.
    CTabBar* getTabBar() const { return mpTabBar.get(); }
    void setSelectedTab(CTabBar::nTabKind kind);
    // Slide the tab bar back into place (taking no touches itself) or below the screen's edge.
    void showTabBar();
    void dismissTabBar();
    void showAd();
    void dismissAd();

    // Shakes the scene around its origin for 0.2 s and ends exactly at (0, 0).
    void shake(float amplitude);
    // Stops a shake where it is.
    void stopShake();

    // Freeze and thaw the scene's own per-frame step and actions; its children keep running.
    virtual void pauseScene();
    virtual void resumeScene();
    // The application leaves for the background and comes back: the scene shown hears it first,
    // then the scenes it stands over, which wait in the stack and may count the time away.
    void enterBackground();
    void resumeFromBackground();
    // The scene this one was pushed over; set by the flow when it pushes.
    void setSceneBeneath(CBaseScene* scene);
    // Each scene's own part of the trip, whether it is shown or stands beneath another.
    virtual void onEnterBackground() {}
    virtual void onResumeFromBackground() {}

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    CBaseScene() = default;

private:
    void addTabBar();

    engine::RefPtr<CTabBar> mpTabBar;
    engine::RefPtr<CBaseScene> mpSceneBeneath;
    bool mTabBarEnable = false;
    bool mAdEnable = false;
};
