// What the busiest-frame benchmarks of the scenes share: a frame stepped through one of two
// outputs, and its cost reported as a share of one 60 Hz frame (16.7 ms).
//
//   headless  the frame as the headless back end runs it: the director's step (input, the
//             scheduler's updates and actions, scene changes, the autorelease pool) and the visit
//             into the counting renderer that back end always attaches, at one pixel a point.
//             Labels whose text changed are rasterised there, so their cost counts.
//             Counter: step_share_of_frame (%).
//   software  the same step drawn at two pixels a point into an image through the software
//             renderer, as the screenshots are. Counter: drawn_share_of_frame (%).
//
// Beside the share, us_per_frame (wall time) and cpu_us_per_frame (the time the main thread was
// at work; what it waited for, such as the disk, is the difference).
//
// Every frame of a run goes through the same output, so what a frame finds already made (label
// pixels, the renderer's textures) is what a player's frame would find.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "support/SceneHarness.h"

namespace busiest_frame {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kFrameBudgetMicroseconds = 1e6 / 60;
constexpr float kPixelsPerPoint = 2;
// A drawn run steps every frame through the software renderer: a few runs tell its cost.
constexpr int64_t kSoftwareRuns = 20;

// The splash screen has loaded the resources and the records by then.
constexpr float kLaunchSeconds = 3.0f;

enum class Output { kHeadless, kSoftware };

// What one frame took: wall time, and the time this thread was at work (without what it waited
// for, such as the disk); seconds. Negative when the frame looked for never came.
struct FrameTime {
    double wall = -1;
    double cpu = -1;
};

inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
FrameTime timeOf(Work work) {
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            threadCpuSeconds() - cpuStart};
}

// Attached to the director from construction to destruction: make it after the game's director.
class FrameStepper final {
public:
    explicit FrameStepper(Output output) : mOutput(output) {
        auto* director = engine::Director::getInstance();
        if (output == Output::kHeadless) {
            director->setRenderer(&mCounting);
            return;
        }
        mSoftware = std::make_unique<engine::SoftwareRenderer>(director->getWinSize(), kPixelsPerPoint);
        if (mSoftware->isValid()) director->setRenderer(mSoftware.get());
    }
    ~FrameStepper() { engine::Director::getInstance()->setRenderer(nullptr); }
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    bool isValid() const { return mOutput == Output::kHeadless || mSoftware->isValid(); }

    FrameTime step() { return stepAfter([] {}); }

    // A frame that begins with `handle`, what a button's handler does when its tap is dispatched
    // at the start of the frame.
    template <class Handler>
    FrameTime stepAfter(Handler handle) {
        return timeOf([this, &handle] {
            if (mSoftware) mSoftware->beginFrame(engine::Color4B(0, 0, 0, 255));
            handle();
            engine::Director::getInstance()->step(kFrameSeconds);
            if (mSoftware) mSoftware->endFrame();
        });
    }

    // Steps until `reached` holds, at most `limit` frames; the time of the frame after which it
    // first held.
    template <class Condition>
    FrameTime stepUntil(Condition reached, int limit = 100000) {
        for (int i = 0; i < limit; ++i) {
            const FrameTime time = step();
            if (reached()) return time;
        }
        return {};
    }

    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds + 0.5f); ++i) step();
    }

    Output output() const { return mOutput; }

private:
    Output mOutput;
    engine::HeadlessRenderer mCounting;
    std::unique_ptr<engine::SoftwareRenderer> mSoftware;
};

// A fresh game (see SceneHarness) launched as the executable launches it, past its splash screen,
// stepped through one output.
class Game final {
public:
    explicit Game(Output output) : mLaunched(mHarness.launch()), mStepper(output) { mStepper.run(kLaunchSeconds); }

    // False, and the benchmark stopped, when the game did not launch or cannot be drawn.
    bool canRun(benchmark::State& state) const {
        if (!mLaunched) state.SkipWithError("the game did not launch");
        if (mLaunched && !mStepper.isValid()) state.SkipWithError("no software renderer");
        return mLaunched && mStepper.isValid();
    }
    FrameStepper& stepper() { return mStepper; }

private:
    scene_test::SceneHarness mHarness;
    bool mLaunched;
    // Made once the game has chosen the size of its screen.
    FrameStepper mStepper;
};

// The timed frames of one benchmark; one per iteration, reported when the benchmark ends.
class TimedFrames final {
public:
    explicit TimedFrames(benchmark::State& state) : mState(state) {}

    // False (and the benchmark stopped) when the frame looked for never came.
    bool add(FrameTime time) {
        if (time.wall < 0) {
            mState.SkipWithError("the frame to time never came");
            return false;
        }
        mState.SetIterationTime(time.wall);
        mWall += time.wall;
        mCpu += time.cpu;
        ++mFrames;
        return true;
    }

    // us_per_frame, cpu_us_per_frame and the share of 16.7 ms the frame's wall time takes.
    void report(Output output) const {
        const double frames = mFrames > 0 ? static_cast<double>(mFrames) : 1;
        const double perFrame = mWall / frames * 1e6;
        mState.counters["us_per_frame"] = perFrame;
        mState.counters["cpu_us_per_frame"] = mCpu / frames * 1e6;
        mState.counters[output == Output::kHeadless ? "step_share_of_frame" : "drawn_share_of_frame"] =
            perFrame / kFrameBudgetMicroseconds * 100;
    }

private:
    benchmark::State& mState;
    double mWall = 0;
    double mCpu = 0;
    int64_t mFrames = 0;
};

// Registers `run` (a benchmark taking its Output) as name/headless and name/software.
template <class Benchmark>
void registerBoth(const std::string& name, Benchmark run) {
    benchmark::RegisterBenchmark((name + "/headless").c_str(), run, Output::kHeadless)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/software").c_str(), run, Output::kSoftware)
        ->UseManualTime()
        ->Iterations(kSoftwareRuns)
        ->Unit(benchmark::kMicrosecond);
}

// What BENCHMARK_MAIN does, for programs that register their benchmarks first.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace busiest_frame
