#include "flow/CBaseScene.h"

#include "engine/base/SingletonResets.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "flow/CBackKeyTarget.h"
#include "platform/CPlatformUtility.h"
#include "rules/CClockRules.h"
#include "rules/CSavedataUtility.h"
#include "rules/CSettingsRules.h"

namespace {
// The tab bar stands on the banner strip; dismissed, it waits just below the screen.
const engine::Vec2 kTabBarShown(0, 50);
const engine::Vec2 kTabBarDismissed(0, -60);
constexpr float kTabBarSlideSeconds = 0.4f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr const char* kSaveFailureCheck = "saveFailureNotice";

CBaseScene::StandingNotice& standingNoticeSlot() {
    static CBaseScene::StandingNotice notice = nullptr;
    static const engine::SingletonResets::Entry entry([] { standingNoticeSlot() = nullptr; });
    return notice;
}

// The shown parts from the topmost down: a node's children above it (the later drawn the higher)
// before the node itself, then those drawn beneath it.
bool offerBackKey(engine::Node& node) {
    if (!node.isVisible()) return false;
    const auto children = node.getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->getZOrder() >= 0 && offerBackKey(**child)) return true;
    }
    if (auto* target = dynamic_cast<CBackKeyTarget*>(&node); target && target->onBackKey()) return true;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->getZOrder() < 0 && offerBackKey(**child)) return true;
    }
    return false;
}
} // namespace

CBaseScene* CBaseScene::create() { return engine::createAutoreleased<CBaseScene>(); }

void CBaseScene::setSelectedTab(CTabBar::nTabKind kind) {
    if (mpTabBar) mpTabBar->setSelectedTab(kind);
}

void CBaseScene::showTabBar() {
    if (!mpTabBar) return;
    engine::Layer* layer = mpTabBar->getLayer();
    layer->setTouchEnabled(false);
    layer->runAction(engine::MoveTo::create(kTabBarSlideSeconds, kTabBarShown));
}

void CBaseScene::dismissTabBar() {
    if (!mpTabBar) return;
    mpTabBar->getLayer()->runAction(engine::MoveTo::create(kTabBarSlideSeconds, kTabBarDismissed));
}

void CBaseScene::showAd() { CPlatformUtility::showAd(); }

void CBaseScene::dismissAd() { CPlatformUtility::dismissAd(); }

void CBaseScene::shake(float amplitude) {
    const engine::Vec2 start(-amplitude, amplitude);
    const engine::Vec2 across(amplitude, -amplitude);
    setPosition(start);
    auto* swing = engine::Sequence::create(
        {engine::MoveTo::create(kShakeStepSeconds, across), engine::MoveTo::create(kShakeStepSeconds, start)});
    auto* action = engine::Sequence::create({engine::Repeat::create(swing, 2), engine::Place::create({0, 0})});
    action->setTag(kShakeActionTag);
    runAction(action);
}

// Ends the whole tagged sequence, its closing Place included, so the scene keeps the offset it had
// at that moment.
void CBaseScene::stopShake() { stopActionByTag(kShakeActionTag); }

void CBaseScene::pauseScene() { pauseSchedulerAndActions(); }

void CBaseScene::resumeScene() { resumeSchedulerAndActions(); }

void CBaseScene::onEnter() {
    engine::Director::getInstance()->addKeypadDelegate(this);
    engine::Scene::onEnter();
    if (mTabBarEnable && !mpTabBar) addTabBar();
    // Before the first load this saves nothing, so the splash's own entry writes no file.
    Savedata()->clock().onTimeElapsed();
    Savedata()->settings().grantHeldGift();
    Savedata()->doSave();
}

void CBaseScene::onExit() {
    engine::Director::getInstance()->removeKeypadDelegate(this);
    engine::Scene::onExit();
}

void CBaseScene::keyBackClicked() {
    // A scene still moving in, or one under a pushed scene, is not the player's to step back from.
    if (engine::Director::getInstance()->getRunningScene() != this) return;
    const engine::RefPtr<CBaseScene> keep(this);
    if (!offerBackKey(*this)) CPlatformUtility::onBackKeyPushed();
}

void CBaseScene::enterBackground() {
    onEnterBackground();
    if (mpSceneBeneath) mpSceneBeneath->enterBackground();
}

void CBaseScene::resumeFromBackground() {
    onResumeFromBackground();
    if (mpSceneBeneath) mpSceneBeneath->resumeFromBackground();
}

void CBaseScene::setSceneBeneath(CBaseScene* scene) { mpSceneBeneath = engine::RefPtr<CBaseScene>(scene); }

void CBaseScene::setStandingNotice(StandingNotice notice) { standingNoticeSlot() = notice; }

void CBaseScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    if (mAdEnable) {
        showAd();
    } else {
        dismissAd();
    }
    // Asked every frame once the scene stands: a save fails on entering a scene, on leaving for the
    // background or on a purchase, and its word waits here (paused with the scene while another
    // window talks) until it can be said.
    schedule(kSaveFailureCheck, [](float) {
        if (CBaseScene::StandingNotice notice = standingNoticeSlot()) notice();
    });
}

void CBaseScene::addTabBar() {
    mpTabBar = engine::RefPtr<CTabBar>(CTabBar::create());
    // Without a bar the banner strip is left out too.
    if (!mpTabBar) return;
    addChild(mpTabBar->getLayer());
    // The strip where the host shows its banner, drawn over the foot of the tab bar.
    if (engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("adbar.png")) {
        strip->setName("bannerStrip");
        strip->setAnchorPoint({0, 0});
        strip->setPosition({0, 0});
        addChild(strip);
    }
}
