// Frame cost of the usual sprite benchmark: one 256 x 256 atlas cut into 16 x 16 pieces, N of them
// drawn at 32 x 32 pixels (16 design points at two pixels a point, a 640 x 960 window), bouncing off
// the edges, nearest sampling, the window's events polled every frame.
//
//   Headless/N        a director step (input, the scene's update, drawing into the counting renderer)
//   Draw/<backend>/N  the same step, then the frame drawn through SdlRenderer into SDL's "opengl"
//                     renderer (a window; needs a display, e.g. under xvfb-run) or its software
//                     renderer (an image in memory; no display needed). Beside it, in the same run,
//                     a plain SDL loop moves the same sprites and draws them with one SDL_RenderCopy
//                     each (SDL's batching on); the counters show both costs per frame and their
//                     ratios, engine over plain and plain over engine.
//
// Run: build/release/bench/bench_RenderBench, under
//      xvfb-run -a -s "-screen 0 1280x1024x24" for the opengl rows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/Texture.h"
#include "SpriteScene.h"

namespace {

using namespace sprite_scene;

// The comparison: the same sprites moved by hand and drawn with one SDL_RenderCopy each.
class PlainLoop {
public:
    PlainLoop(SDL_Renderer* renderer, SDL_Texture* texture, int count)
        : mRenderer(renderer), mTexture(texture), mBouncers(count) {}

    void frame(bool present) {
        pollEvents();
        mBouncers.step(kFrame);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        const auto& positions = mBouncers.positions();
        for (size_t i = 0; i < positions.size(); ++i) {
            const SDL_Rect from = pieceOf(static_cast<int>(i));
            const SDL_Rect to{static_cast<int>((positions[i].x - kPieceSide / 2.0f) * kPixelsPerPoint),
                              static_cast<int>((kDesign.height - positions[i].y - kPieceSide / 2.0f) * kPixelsPerPoint),
                              kPieceSide * kPixelsPerPoint, kPieceSide * kPixelsPerPoint};
            SDL_RenderCopy(mRenderer, mTexture, &from, &to);
        }
        if (present) SDL_RenderPresent(mRenderer);
    }

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mTexture;
    Bouncers mBouncers;
};

// What a backend draws into: the engine's renderer over it, and the SDL renderer for the plain loop.
struct DrawTarget {
    engine::Renderer* engineRenderer;
    const engine::SdlRenderer* sdlRenderer;
    std::function<void()> begin;
    std::function<void()> end;
    bool present;
};

// Wall time and this thread's processor time. A GPU driver (or a software one on worker threads)
// does part of the work off this thread, so the wall time is the cost of a frame and the thread
// time is what the game's own thread spends on it.
struct Spent {
    double wall = 0;
    double thread = 0;
};

// Adds the time `work` takes to `spent`.
template <class Work>
void addTime(Spent& spent, Work&& work) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double threadStart = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    work();
    spent.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    spent.thread += clockSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
}

void reportFrames(benchmark::State& state, const Spent& engine, const Spent& plain, size_t submissions) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = engine.wall / frames * 1e6;
    state.counters["plain_us_per_frame"] = plain.wall / frames * 1e6;
    state.counters["engine_over_plain"] = engine.wall / plain.wall;
    state.counters["plain_over_engine"] = plain.wall / engine.wall;
    state.counters["thread_us"] = engine.thread / frames * 1e6;
    state.counters["plain_thread_us"] = plain.thread / frames * 1e6;
    state.counters["engine_over_plain_thread"] = engine.thread / plain.thread;
    state.counters["plain_over_engine_thread"] = plain.thread / engine.thread;
    state.counters["submissions"] = static_cast<double>(submissions);
}

// An engine frame (step and draw), then a plain-loop frame, for each iteration: taking turns, both
// see the same load from the rest of the machine. The benchmark's own time is the engine's frame.
void drawFrames(benchmark::State& state, const DrawTarget& target, SpriteStage& stage) {
    auto* director = engine::Director::getInstance();
    SDL_Renderer* sdl = target.sdlRenderer->getSdlRenderer();
    PlainLoop plain(sdl, stage.atlas()->textureForRenderer(sdl), static_cast<int>(state.range(0)));
    auto engineFrame = [&] {
        pollEvents();
        director->step(kFrame);
        target.begin();
        director->drawScene(*target.engineRenderer);
        target.end();
    };
    // The first frame on a new renderer compiles the driver's shaders and uploads the atlas, tens of
    // milliseconds that would otherwise all be charged to whichever side draws first.
    engineFrame();
    plain.frame(target.present);
    Spent engine;
    Spent plainSpent;
    for (auto _ : state) {
        const double engineBefore = engine.wall;
        addTime(engine, engineFrame);
        state.SetIterationTime(engine.wall - engineBefore);
        addTime(plainSpent, [&] { plain.frame(target.present); });
    }
    reportFrames(state, engine, plainSpent, target.sdlRenderer->getSubmissionCount());
}

void BM_HeadlessStep(benchmark::State& state) {
    SpriteStage stage(static_cast<int>(state.range(0)));
    engine::HeadlessRenderer renderer;
    auto* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    for (auto _ : state) {
        renderer.resetCounters();
        director->step(kFrame);
    }
    director->setRenderer(nullptr);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                       benchmark::Counter::kInvert);
    // Of the last frame: the sprites' draw calls and the runs a drawing renderer would submit.
    state.counters["draw_calls"] = static_cast<double>(renderer.getDrawCalls());
    state.counters["submissions"] = static_cast<double>(renderer.getRunCount());
}

void BM_DrawOpenGl(benchmark::State& state) {
    GlWindow gl;
    if (!gl.renderer) {
        state.SkipWithError(gl.failure.c_str());
        for (auto _ : state) {}
        return;
    }
    SpriteStage stage(static_cast<int>(state.range(0)));
    engine::SdlRenderer renderer(gl.renderer, kDesign, true);
    drawFrames(state,
               {&renderer, &renderer, [&] { renderer.beginFrame(engine::Color4B(0, 0, 0, 255)); },
                [&] { renderer.endFrame(true); }, true},
               stage);
}

void BM_DrawSoftware(benchmark::State& state) {
    engine::SoftwareRenderer renderer(kDesign, kPixelsPerPoint);
    if (!renderer.isValid()) {
        state.SkipWithError("no software renderer");
        for (auto _ : state) {}
        return;
    }
    SpriteStage stage(static_cast<int>(state.range(0)));
    drawFrames(state,
               {&renderer, renderer.getSdlRenderer(), [&] { renderer.beginFrame(engine::Color4B(0, 0, 0, 255)); },
                [&] { renderer.endFrame(); }, false},
               stage);
}

} // namespace

BENCHMARK(BM_HeadlessStep)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOpenGl)->Name("Draw/opengl")->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSoftware)->Name("Draw/software")->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
