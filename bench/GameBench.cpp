// What starting and running the whole game costs.
//
//   StartToFirstFrame   a fresh game (every singleton new, an empty data folder, the build's
//                       resources) launched headless as the executable launches it, up to its first
//                       frame drawn through the software renderer: first_frame_ms
//   WholeScriptedGame   the scripted player's whole game, from a new game to the repaid debt, in the
//                       executable run headless on one core in a process of its own, so nothing of
//                       this program counts: its wall time (wall_s), its CPU time, every thread's,
//                       user and system (cpu_s), their ratio (cpu_over_wall: below 1 the game waits,
//                       on the disk mostly), the CPU per frame (cpu_us_per_frame), the frames it
//                       stepped per second of wall time (frames_per_wall_s) and its peak resident set
//                       (peak_rss_mb). With TROMELIA_BASELINE_GAME=<an older build's tromelia>, that
//                       one plays in turn on the same core: baseline_cpu_s and baseline_over_cpu (how
//                       many times faster this build is; peak_rss_mb is then the larger of the two)
//
// Run: build/release/bench/bench_GameBench (no display needed).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/TempDirectory.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "host/CGameIdentity.h"
#include "support/SceneHarness.h"

extern char** environ;

namespace {

constexpr float kPixelsPerPoint = 2;

void BM_StartToFirstFrame(benchmark::State& state) {
    double totalSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool drawn = false;
        {
            scene_test::SceneHarness game;
            if (game.launch()) {
                auto* director = engine::Director::getInstance();
                engine::SoftwareRenderer renderer(director->getWinSize(), kPixelsPerPoint);
                if (renderer.isValid()) {
                    renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
                    director->drawScene(renderer);
                    renderer.endFrame();
                    drawn = true;
                }
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            totalSeconds += seconds;
        }
        if (!drawn) {
            state.SkipWithError("the game did not launch or its frame could not be drawn");
            break;
        }
    }
    state.counters["first_frame_ms"] = totalSeconds / static_cast<double>(state.iterations()) * 1e3;
}

// Peak resident set of the children waited for so far, in megabytes; the one child here is the game.
double childrenPeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The frames of the game the scripted player's last line reports, 0 when it did not play to its end.
unsigned long long framesPlayed(const std::string& outputPath) {
    std::ifstream output(outputPath);
    unsigned long long frames = 0;
    for (std::string line; std::getline(output, line);) {
        std::sscanf(line.c_str(), "autoplay: played to the end in %llu frames", &frames);
    }
    return frames;
}

// User and system time of the children that ended so far.
double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct GameRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    unsigned long long frames = 0;
};

// The scripted game played to its end by the executable, in a process of its own; no frames when
// it did not play to its end.
GameRun playWholeGame(const std::string& executable) {
    GameRun run;
    const double cpuBefore = childrenCpuSeconds();
    testing_support::TempDirectory data;
    const std::string outputPath = data.file("autoplay.txt");
    std::vector<std::string> arguments{executable, "--headless", "--autoplay", "--data-dir", data.file("game"),
                                       "--server", CDeterministicRun::kNoServer};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    const bool ended =
        failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = childrenCpuSeconds() - cpuBefore;
    run.frames = ended ? framesPlayed(outputPath) : 0;
    return run;
}

// TROMELIA_BASELINE_GAME may name an older build's executable: it then plays in turn with this one,
// on the same core, and the ratio of their CPU times is reported.
void BM_WholeScriptedGame(benchmark::State& state) {
    // One core, as the slowest machine the tests run on gives the game.
    cpu_set_t everyCore;
    sched_getaffinity(0, sizeof everyCore, &everyCore);
    cpu_set_t oneCore;
    CPU_ZERO(&oneCore);
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &everyCore)) {
            CPU_SET(core, &oneCore);
            break;
        }
    }
    sched_setaffinity(0, sizeof oneCore, &oneCore);
    const char* baselineGame = std::getenv("TROMELIA_BASELINE_GAME");
    GameRun game;
    GameRun baseline;
    for (auto _ : state) {
        game = playWholeGame(TROMELIA_BINARY_DIR "/host/tromelia");
        state.SetIterationTime(game.wallSeconds);
        if (baselineGame) baseline = playWholeGame(baselineGame);
        if (game.frames == 0 || (baselineGame && baseline.frames == 0)) {
            state.SkipWithError("the scripted game did not play to its end");
            break;
        }
    }
    sched_setaffinity(0, sizeof everyCore, &everyCore);
    state.counters["wall_s"] = game.wallSeconds;
    state.counters["cpu_s"] = game.cpuSeconds;
    state.counters["cpu_over_wall"] = game.wallSeconds > 0 ? game.cpuSeconds / game.wallSeconds : 0;
    state.counters["cpu_us_per_frame"] = game.frames > 0 ? game.cpuSeconds / static_cast<double>(game.frames) * 1e6 : 0;
    state.counters["frames_per_wall_s"] = game.wallSeconds > 0 ? static_cast<double>(game.frames) / game.wallSeconds : 0;
    state.counters["peak_rss_mb"] = childrenPeakMegabytes();
    if (baselineGame) {
        state.counters["baseline_cpu_s"] = baseline.cpuSeconds;
        state.counters["baseline_over_cpu"] = game.cpuSeconds > 0 ? baseline.cpuSeconds / game.cpuSeconds : 0;
    }
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeScriptedGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    // As the test programs run: no display, no sound card, the game's names told to the engine.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CGameIdentity::install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
