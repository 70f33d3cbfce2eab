#include "root/CGameApplication.h"

#include <chrono>
#include <memory>

#include "engine/core/Director.h"
#include "flow/CBaseScene.h"
#include "flow/CSceneFlow.h"
#include "platform/CPlatformUtility.h"
#include "root/CGameScreens.h"
#include "root/CLayoutRegistry.h"
#include "root/CSplashScene.h"
#include "rules/CClockRules.h"
#include "rules/CSavedataUtility.h"
#include "server/COrnexServerSystem.h"
#include "sound/CShopSound.h"
#include "widgets/CSaveFailureNotice.h"
#include "widgets/CTalkWindowTutorialPresenter.h"

namespace {
// A frame's game work waits for the next frame once it has taken this long (at a point where it
// may). A frame left unfinished holds the last picture and takes no taps, so the budget is also
// how long a tap waits for its scene: at 100 us a scene change showed up to 0.7 s after the tap,
// at this within a frame or two of whole frames; no frame's work passes 3 % of 60 Hz but one-offs.
constexpr std::chrono::microseconds kFrameWorkBudget{500};

CBaseScene* runningGameScene() {
    return dynamic_cast<CBaseScene*>(engine::Director::getInstance()->getRunningScene());
}
} // namespace

CGameApplication::CGameApplication() {
    CSceneFlow::install(CGameScreens::flowTable());
    CLayoutRegistry::registerLoaders();
    CBaseScene::setStandingNotice(&CSaveFailureNotice::showIfDue);
}

bool CGameApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60);
    director->setFrameWorkBudget(kFrameWorkBudget);
    director->setDesignResolutionSize(engine::Size(320, 480));
    CTutorialPresenter::install(std::make_unique<CTalkWindowTutorialPresenter>());
    CShopSound::sharedInstance()->countFramesWith([director] { return director->getTotalFrames(); });
    CSplashScene* splash = CSplashScene::scene();
    if (!splash) return false;
    director->runWithScene(splash);
    CPlatformUtility::removeAllNotifications();
    return true;
}

void CGameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    CShopSound::sharedInstance()->pauseBgm();
    CShopSound::sharedInstance()->pauseAllSe();
    if (CBaseScene* scene = runningGameScene()) scene->enterBackground();
    Savedata()->doSave();
    Savedata()->clock().setNotifications();
    Savedata()->clock().setupConvertData();
    // A game in the background may be ended at any moment: its save is on disk before this returns.
    Savedata()->finishWrites();
    mEnteredBackground = true;
}

void CGameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (!mEnteredBackground) return;
    CShopSound::sharedInstance()->resumeBgm();
    CShopSound::sharedInstance()->resumeAllSe();
    if (CBaseScene* scene = runningGameScene()) scene->resumeFromBackground();
    COrnexServerSystem::sharedInstance()->login();
    Savedata()->clock().removeNotifications();
}
