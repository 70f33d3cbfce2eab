#include "host/CAutoplayLaunch.h"

#include <algorithm>
#include <cstdio>

#include "autoplay/CAutoplaySession.h"
#include "drivers/CDeterministicRun.h"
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
    // The moves are read as they are made, also from a file or a pipe (a killed run keeps all it
    // printed), not only from a terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (options.dataDirectory.empty()) {
        options.dataDirectory = CTemporaryDataFolder::make("autoplay");
        if (options.dataDirectory.empty()) {
            std::fprintf(stderr, "tromelia: no folder could be made for the scripted game\n");
            return false;
        }
        std::printf("autoplay: the game is kept in %s\n", options.dataDirectory.c_str());
    }
    mFolder = options.dataDirectory;
    if (options.serverUrl.empty()) options.serverUrl = CDeterministicRun::kNoServer;
    if (options.headless && !options.seconds) {
        options.seconds = kHeadlessSeconds;
        mCapped = true;
    }
    return true;
}

void CAutoplayLaunch::fixTheStart() const {
    const int64_t lastUpdate = keptLastUpdateTime();
    if (lastUpdate == 0) {
        // A new game: the test's run, from its instant and seed.
        CDeterministicRun::fixTheClock();
        CDeterministicRun::seed();
        return;
    }
    std::printf("autoplay: continuing the game kept in %s\n", mFolder.c_str());
    // Said before anything can go wrong: whoever killed the run before wants to see it taken up.
    std::fflush(stdout);
    // Never before its last update, so the game never sees its clock set back, and a seed that
    // mixes that moment in, so it does not draw again what the run before drew.
    const int64_t start = std::max(CDeterministicRun::kStartTime, lastUpdate);
    CDeterministicRun::fixTheClock(start);
    CDeterministicRun::seed(CDeterministicRun::kSeed ^ static_cast<uint32_t>(start));
}

int CAutoplayLaunch::exitStatus(int runStatus, const CAutoplaySession& session) const {
    if (runStatus != 0) return runStatus;
    if (session.isOver()) return session.exitStatus();
    std::printf("autoplay: the run ended before the game did\n");
    return mCapped ? 1 : 0;
}
