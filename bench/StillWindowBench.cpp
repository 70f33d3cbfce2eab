// What a window showing a still screen costs: the engine's window (WindowRunner) on a scene where
// nothing moves, beside a plain SDL loop that clears and presents a still picture every frame, as a
// loop that always redraws does, both with vsync on the same GL stack and taking turns.
//
//   StillWindow   counters: cpu_ms_per_s (the whole process, the GL stack's threads included, per
//                 second of wall time, after a settling half second), plain_cpu_ms_per_s, and
//                 engine_over_plain (aim: at most 0.1).
//
// Needs a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_StillWindowBench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "engine/app/Application.h"
#include "engine/app/WindowRunner.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"

namespace {

const engine::Size kDesign(320, 480);
constexpr double kSettleSeconds = 0.5;
constexpr double kMeasuredSeconds = 1.5;
constexpr int kRounds = 3;

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Measures the process's CPU over kMeasuredSeconds of wall time once kSettleSeconds have passed;
// asked once a frame, it tells when the measurement is over.
class CpuWindow final {
public:
    bool frameIsTheLast() {
        const double wall = std::chrono::duration<double>(Clock::now() - mStart).count();
        if (!mSettledYet && wall >= kSettleSeconds) {
            mSettledYet = true;
            mCpuAtSettled = processCpuSeconds();
            mSettled = Clock::now();
        }
        if (!mSettledYet || wall < kSettleSeconds + kMeasuredSeconds) return false;
        const double measured = std::chrono::duration<double>(Clock::now() - mSettled).count();
        mCpuPerSecond = (processCpuSeconds() - mCpuAtSettled) / measured;
        return true;
    }
    double cpuMsPerSecond() const { return mCpuPerSecond * 1000; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point mStart = Clock::now();
    Clock::time_point mSettled;
    bool mSettledYet = false;
    double mCpuAtSettled = 0;
    double mCpuPerSecond = 0;
};

// A screen of a few coloured panels, none of which moves.
class StillScreen final : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        for (int i = 0; i < 12; ++i) {
            auto* panel = engine::LayerColor::create(engine::Color4B(40 + 16 * i, 80, 200 - 12 * i, 255), 240, 30);
            panel->setPosition(40, 20 + 36 * i);
            scene->addChild(panel);
        }
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The engine's window on the still screen; 0 when it could not open.
double engineRound() {
    engine::Director::resetInstance();
    engine::Director::getInstance()->setDesignResolutionSize(kDesign);
    CpuWindow measure;
    engine::RunOptions options;
    options.scale = 1;
    options.windowTitle = "still";
    options.onFrame = [&measure] {
        if (measure.frameIsTheLast()) engine::Application::requestQuit();
    };
    StillScreen screen;
    const int status = engine::WindowRunner::run(screen, options);
    engine::Director::resetInstance();
    return status == 0 ? measure.cpuMsPerSecond() : 0;
}

// The same panels drawn and presented every frame by a plain SDL loop; 0 when it could not open.
double plainRound() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    // A plain SDL program's framebuffer, whatever the engine's window asked for before it.
    SDL_GL_ResetAttributes();
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(kDesign.width), static_cast<int>(kDesign.height), 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    double cpu = 0;
    if (renderer) {
        CpuWindow measure;
        do {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {}
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (int i = 0; i < 12; ++i) {
                SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(40 + 16 * i), 80, static_cast<Uint8>(200 - 12 * i), 255);
                const SDL_Rect panel{40, static_cast<int>(kDesign.height) - 50 - 36 * i, 240, 30};
                SDL_RenderFillRect(renderer, &panel);
            }
            SDL_RenderPresent(renderer);
        } while (!measure.frameIsTheLast());
        cpu = measure.cpuMsPerSecond();
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return cpu;
}

void BM_StillWindow(benchmark::State& state) {
    for (auto _ : state) {
        double engineCpu = 0;
        double plainCpu = 0;
        for (int round = 0; round < kRounds; ++round) {
            const double engine = engineRound();
            const double plain = plainRound();
            if (engine <= 0 || plain <= 0) {
                state.SkipWithError("no window (run under xvfb-run -a)");
                return;
            }
            engineCpu += engine;
            plainCpu += plain;
        }
        state.counters["cpu_ms_per_s"] = engineCpu / kRounds;
        state.counters["plain_cpu_ms_per_s"] = plainCpu / kRounds;
        state.counters["engine_over_plain"] = engineCpu / plainCpu;
    }
}

} // namespace

BENCHMARK(BM_StillWindow)->Name("StillWindow")->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
