/*
 * Puts the process into a repeatable state through process-wide switches: time zone, clock, random
 * seed, audio back end, platform host and server address. Since resetEverything() drops installed
 * hooks, leaveTheWorldOut() has to come after it.
 */
#include "drivers/CDeterministicRun.h"

#include <stdlib.h>
#include <time.h>

#include <memory>

#include "engine/base/Clock.h"
#include "engine/base/SingletonResets.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"
#include "frame/CRandom.h"
#include "platform/CPlatformUtility.h"
#include "platform/CRecordingHost.h"
#include "server/CServerSettings.h"

// tzset() makes the C library take up the new TZ value; releaseTheClock() puts back only the
// clock, so UTC stays.
void CDeterministicRun::fixTheClock(int64_t start) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    engine::Clock::setFixed(start);
}

void CDeterministicRun::releaseTheClock() { engine::Clock::useSystemClock(); }

void CDeterministicRun::seed(uint32_t seed) { CRandom::setSeed(seed); }

void CDeterministicRun::resetEverything() { engine::SingletonResets::resetAll(); }

CRecordingHost& CDeterministicRun::leaveTheWorldOut(const std::string& serverUrl) {
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>());
    auto host = std::make_unique<CRecordingHost>();
    // Taken before the move, which leaves `host` empty.
    CRecordingHost& recording = *host;
    CPlatformUtility::setHost(std::move(host));
    useServer(serverUrl);
    return recording;
}

void CDeterministicRun::useServer(const std::string& serverUrl) {
    CServerSettings::setServerUrlOverride(serverUrl.empty() ? kNoServer : serverUrl);
}
