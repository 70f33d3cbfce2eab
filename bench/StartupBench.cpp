// What opening the game's window costs beside a plain SDL window on the same display and GL stack:
// the game (`tromelia --seconds 0.02`, a fresh data folder, no server) started, its first frame
// shown, ended; and this program started again as a plain SDL program that opens a window of the
// same size with an accelerated renderer, clears and presents it once and ends. Rounds alternate
// between the two, so both see the same load; medians of the rounds. Each program has a small
// library loaded into it (FirstPresentShim.c) that notes when its first SDL_RenderPresent returned.
//
//   WindowStart   counters: start_s and plain_start_s (wall time from the start to the end of the
//                 process), start_over_plain (aim: at most 1.5), shown_s and plain_shown_s (from
//                 the start to the first picture presented), shown_over_plain, rss_mb and
//                 plain_rss_mb (peak resident set), rss_over_plain_mb (aim: at most 15)
//
// Needs a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_StartupBench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "base/TempDirectory.h"
#include "drivers/CDeterministicRun.h"

extern char** environ;

namespace {

constexpr const char* kPlainFlag = "--plain-sdl-window";
constexpr int kRounds = 7;
// The game's window at its default scale: 320 x 480 design points at two pixels a point.
constexpr int kWidth = 640;
constexpr int kHeight = 960;

int plainWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (renderer) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return renderer ? 0 : 1;
}

struct Run {
    double seconds = -1;
    double shownSeconds = -1;
    double residentMb = 0;
};

double monotonicSeconds(std::chrono::steady_clock::time_point moment) {
    return std::chrono::duration<double>(moment.time_since_epoch()).count();
}

// Starts the program with the shim loaded into it and waits for it; a negative time when it failed
// or presented no picture.
Run runToEnd(std::vector<std::string> arguments, const std::string& presentFile) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"LD_PRELOAD=" FIRST_PRESENT_SHIM, "FIRST_PRESENT_FILE=" + presentFile};
    for (char** entry = environ; *entry; ++entry) {
        if (std::string(*entry).rfind("LD_PRELOAD=", 0) != 0) environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto end = std::chrono::steady_clock::now();
    double presented = -1;
    if (!(std::ifstream(presentFile) >> presented)) return {};
    return {std::chrono::duration<double>(end - start).count(), presented - monotonicSeconds(start),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_WindowStart(benchmark::State& state) {
    std::vector<double> gameSeconds, plainSeconds, gameShown, plainShown, gameMb, plainMb;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            testing_support::TempDirectory data;
            const Run game = runToEnd({TROMELIA_BINARY_DIR "/host/tromelia", "--seconds", "0.02", "--data-dir",
                                       data.file("game"), "--server", CDeterministicRun::kNoServer},
                                      data.file("game_present"));
            const Run plain = runToEnd({"/proc/self/exe", kPlainFlag}, data.file("plain_present"));
            if (game.seconds < 0 || plain.seconds < 0) {
                state.SkipWithError("a window could not be opened (run under xvfb-run -a)");
                return;
            }
            gameSeconds.push_back(game.seconds);
            plainSeconds.push_back(plain.seconds);
            gameShown.push_back(game.shownSeconds);
            plainShown.push_back(plain.shownSeconds);
            gameMb.push_back(game.residentMb);
            plainMb.push_back(plain.residentMb);
        }
        state.SetIterationTime(median(gameSeconds));
    }
    state.counters["start_s"] = median(gameSeconds);
    state.counters["plain_start_s"] = median(plainSeconds);
    state.counters["start_over_plain"] = median(gameSeconds) / median(plainSeconds);
    state.counters["shown_s"] = median(gameShown);
    state.counters["plain_shown_s"] = median(plainShown);
    state.counters["shown_over_plain"] = median(gameShown) / median(plainShown);
    state.counters["rss_mb"] = median(gameMb);
    state.counters["plain_rss_mb"] = median(plainMb);
    state.counters["rss_over_plain_mb"] = median(gameMb) - median(plainMb);
}

} // namespace

BENCHMARK(BM_WindowStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == kPlainFlag) return plainWindow();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
