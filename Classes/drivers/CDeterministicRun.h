// What every fixed run of the game needs so that it plays the same wherever and however often it
// is played (the scene tests, the tour, the scripted player, the benchmarks): one start instant
// and one seed, the calendar in UTC, every singleton dropped between runs, and the outside world
// (the sound device, the desktop, the server) left out.
#pragma once

#include <cstdint>
#include <string>

class CRecordingHost;

class CDeterministicRun final {
public:
    // 2026-06-15 12:00:00 UTC.
    static constexpr int64_t kStartTime = 1781524800;
    static constexpr uint32_t kSeed = 20261225;
    // Nothing listens there: a login fails at once, as with no network, instead of reaching out of
    // the machine.
    static constexpr const char* kNoServer = "http://127.0.0.1:9";

    // The calendar in UTC (dates on screen read the same on every machine) and the clock fixed at
    // `start`; nothing in the process sees the real time until releaseTheClock().
    static void fixTheClock(int64_t start = kStartTime);
    static void releaseTheClock();
    static void seed(uint32_t seed = kSeed);

    // Drops every engine and game singleton and every hook installed into them (each registered
    // its reset when it came to be), so the next use builds each afresh.
    static void resetEverything();

    // Sound to the recording back end, the recording platform host (it answers until the next
    // reset) and the server at `serverUrl`, "" for none.
    static CRecordingHost& leaveTheWorldOut(const std::string& serverUrl = "");
    static void useServer(const std::string& serverUrl);
};
