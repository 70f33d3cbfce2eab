#include "autoplay/CPlayerHands.h"

#include "autoplay/CFinger.h"
#include "autoplay/CPlayerEyes.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "flow/CBaseScene.h"
#include "flow/CGameApplication.h"

namespace {
const char* const kTabNames[CTabBar::kTabCount] = {"shop", "quest", "book", "info"};
} // namespace

CPlayMove CPlayerHands::tapWhenShown(std::string name, CFinger& finger, std::string path,
                                     std::function<bool()> done) {
    return CPlayMove(
        std::move(name), [path] { return player_eyes::sceneOnStage<engine::Scene>() && player_eyes::canSee(path); },
        [&finger, path] { return finger.tapIfShown(CScreenReader::find(path)); },
        CPlayMove::kDefaultPatienceSeconds, std::move(done));
}

CPlayMove CPlayerHands::openTab(CFinger& finger, CTabBar::nTabKind kind, std::function<bool()> isOpen) {
    const std::string path = engine::format("%d/%d", CTabBar::kMenuTag, CTabBar::kButtonTagBase + kind);
    CPlayMove move = tapWhenShown(engine::format("open the %s tab", kTabNames[kind]), finger, path, std::move(isOpen));
    move.isReady = [path] { return player_eyes::sceneOnStage<CBaseScene>() && player_eyes::canSee(path); };
    return move;
}

CPlayMove CPlayerHands::leaveFor(CGameApplication& application, int64_t seconds) {
    return CPlayMove(engine::format("leave the game for %lld s", static_cast<long long>(seconds)), [] { return true; },
                     [&application, seconds] {
                         application.applicationDidEnterBackground();
                         engine::Clock::advance(seconds);
                         application.applicationWillEnterForeground();
                         return true;
                     });
}
