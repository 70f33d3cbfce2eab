#include "host/CAutoplayLaunch.h"

#include <stdlib.h>
#include <time.h>

#include <cstdio>

#include "autoplay/CAutoplaySession.h"
#include "engine/base/Ref.h"
#include "host/CLaunchOptions.h"
#include "host/CTemporaryDataFolder.h"
#include "save/CSavedataTime.h"

namespace {

// 0 when the folder holds no game.
int64_t keptLastUpdateTime() {
    const engine::RefPtr<CSavedataTime> time(CSavedataTime::create());
    time->doLoad();
    return time->getLastUpdateTime();
}

} // namespace

bool CAutoplayLaunch::prepare(CLaunchOptions& options) {
    if (options.dataDirectory.empty()) {
        options.dataDirectory = CTemporaryDataFolder::make("autoplay");
        if (options.dataDirectory.empty()) {
            std::fprintf(stderr, "tromelia: no folder could be made for the scripted game\n");
            return false;
        }
        std::printf("autoplay: the game is kept in %s\n", options.dataDirectory.c_str());
    }
    mFolder = options.dataDirectory;
    if (options.serverUrl.empty()) options.serverUrl = CAutoplaySession::kNoServer;
    if (options.headless && !options.seconds) {
        options.seconds = kHeadlessSeconds;
        mCapped = true;
    }
    return true;
}

void CAutoplayLaunch::fixTheStart() const {
    // The same calendar as the test's run, wherever the machine is.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const int64_t lastUpdate = keptLastUpdateTime();
    if (lastUpdate != 0) {
        std::printf("autoplay: continuing the game kept in %s\n", mFolder.c_str());
        // Said before anything can go wrong: whoever killed the run before wants to see it taken up.
        std::fflush(stdout);
    }
    CAutoplaySession::fixClockAndSeed(lastUpdate);
}

int CAutoplayLaunch::exitStatus(int runStatus, const CAutoplaySession& session) const {
    if (runStatus != 0) return runStatus;
    if (session.isOver()) return session.exitStatus();
    std::printf("autoplay: the run ended before the game did\n");
    return mCapped ? 1 : 0;
}
