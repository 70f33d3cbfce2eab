// Frame cost with many moving sprites of one texture, in one batch node.
//
//   Headless/N        a director step (input, actions, drawing into the counting renderer)
//   Draw/<backend>/N  the same step, then the frame drawn through SdlRenderer into SDL's "opengl"
//                     renderer (a window; needs a display, e.g. under xvfb-run) or its software
//                     renderer (an image in memory; no display needed). Beside it, a plain SDL loop
//                     moves the same sprites and draws them with one SDL_RenderCopy each, and the
//                     counters show both costs per frame and how many times faster the engine is.
//
// Run: build-<dir>/bench/bench_RenderBench, under xvfb-run -a for the opengl rows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/Texture.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSpriteSide = 16;
constexpr int kPixelsPerPoint = 2;
const engine::Size kDesign(320, 480);

// Where sprite i starts, and the way it goes out and back within each second.
engine::Vec2 homeOf(int i) {
    return {16.0f + static_cast<float>((i * 37) % 288), 16.0f + static_cast<float>((i * 53) % 448)};
}

engine::Vec2 legOf(int i) { return {static_cast<float>(i % 7) * 3 - 9, static_cast<float>(i % 5) * 4 - 8}; }

engine::Texture* makeSpriteTexture() {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSpriteSide, kSpriteSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < kSpriteSide; ++x) {
            bool edge = x == 0 || y == 0 || x == kSpriteSide - 1 || y == kSpriteSide - 1;
            pixels[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, edge ? 120 : 240, edge ? 80 : 190, 40, 255);
        }
    }
    return engine::Texture::createWithSurface(surface);
}

// A running scene of `count` sprites in one batch, each going out and back for ever.
class SpriteStage {
public:
    explicit SpriteStage(int count) {
        engine::Director::resetInstance();
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(kDesign);
        mTexture.reset(makeSpriteTexture());
        auto* scene = engine::Scene::create();
        auto* batch = engine::SpriteBatchNode::createWithTexture(mTexture.get(), static_cast<size_t>(count));
        scene->addChild(batch);
        for (int i = 0; i < count; ++i) {
            auto* sprite = engine::Sprite::createWithTexture(mTexture.get());
            sprite->setPosition(homeOf(i));
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::MoveBy::create(0.5f, legOf(i)), engine::MoveBy::create(0.5f, -legOf(i))})));
            batch->addChild(sprite);
        }
        director->runWithScene(scene);
        director->step(0);
    }
    ~SpriteStage() { engine::Director::resetInstance(); }
    SpriteStage(const SpriteStage&) = delete;
    SpriteStage& operator=(const SpriteStage&) = delete;

    engine::Texture* texture() const { return mTexture.get(); }

private:
    engine::RefPtr<engine::Texture> mTexture;
};

// The comparison: the same sprites moved by hand and drawn with one SDL_RenderCopy each.
class PlainLoop {
public:
    PlainLoop(SDL_Renderer* renderer, SDL_Texture* texture, int count)
        : mRenderer(renderer), mTexture(texture), mCount(count) {}

    void frame(bool present) {
        mTime += kFrame;
        // Out and back once a second, as the actions do.
        float phase = std::fmod(mTime, 1.0f);
        float out = phase < 0.5f ? phase * 2 : 2 - phase * 2;
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        for (int i = 0; i < mCount; ++i) {
            engine::Vec2 p = homeOf(i) + legOf(i) * out;
            SDL_Rect to{static_cast<int>((p.x - kSpriteSide / 2.0f) * kPixelsPerPoint),
                        static_cast<int>((kDesign.height - p.y - kSpriteSide / 2.0f) * kPixelsPerPoint),
                        kSpriteSide * kPixelsPerPoint, kSpriteSide * kPixelsPerPoint};
            SDL_RenderCopy(mRenderer, mTexture, nullptr, &to);
        }
        if (present) SDL_RenderPresent(mRenderer);
    }

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mTexture;
    int mCount;
    float mTime = 0;
};

// A window with SDL's opengl renderer, or null with the reason.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string failure;

    GlWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            failure = std::string("no display (run under xvfb-run -a): ") + SDL_GetError();
            return;
        }
        int driver = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl") driver = i;
        }
        if (driver < 0) {
            failure = "SDL has no opengl renderer here";
            return;
        }
        window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  static_cast<int>(kDesign.width) * kPixelsPerPoint,
                                  static_cast<int>(kDesign.height) * kPixelsPerPoint, SDL_WINDOW_OPENGL);
        // Batching as the game gets it by default; naming a driver would otherwise turn it off.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (window) renderer = SDL_CreateRenderer(window, driver, SDL_RENDERER_ACCELERATED);
        if (!renderer) failure = std::string("no opengl window: ") + SDL_GetError();
    }
    ~GlWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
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

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Frames>
Spent measure(Frames&& frames) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double threadStart = threadSeconds();
    frames();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
            threadSeconds() - threadStart};
}

void reportFrames(benchmark::State& state, const Spent& engine, const Spent& plain, size_t submissions) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = engine.wall / frames * 1e6;
    state.counters["plain_us_per_frame"] = plain.wall / frames * 1e6;
    state.counters["plain_over_engine"] = plain.wall / engine.wall;
    state.counters["thread_us"] = engine.thread / frames * 1e6;
    state.counters["plain_thread_us"] = plain.thread / frames * 1e6;
    state.counters["plain_over_engine_thread"] = plain.thread / engine.thread;
    state.counters["submissions"] = static_cast<double>(submissions);
}

// Times the engine's frames (step and draw) in the benchmark loop, then as many plain-loop frames.
void drawFrames(benchmark::State& state, const DrawTarget& target, SpriteStage& stage) {
    auto* director = engine::Director::getInstance();
    SDL_Renderer* sdl = target.sdlRenderer->getSdlRenderer();
    const Spent engine = measure([&] {
        for (auto _ : state) {
            director->step(kFrame);
            target.begin();
            director->drawScene(*target.engineRenderer);
            target.end();
        }
    });
    const size_t submissions = target.sdlRenderer->getSubmissionCount();

    PlainLoop plain(sdl, stage.texture()->textureForRenderer(sdl), static_cast<int>(state.range(0)));
    const Spent plainSpent = measure([&] {
        for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) plain.frame(target.present);
    });
    reportFrames(state, engine, plainSpent, submissions);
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
BENCHMARK(BM_DrawOpenGl)->Name("Draw/opengl")->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSoftware)->Name("Draw/software")->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
