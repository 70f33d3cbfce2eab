// Every frame of the scripted player's whole game, headless as the executable runs it (nothing
// drawn, the saves written on their own thread), each frame's main-thread CPU time taken as a share
// of one 60 Hz frame (16.7 ms):
//
//   worst_share_of_frame   the slowest frame (%), and its wall time, worst_wall_us
//   p999_share_of_frame    the frame slower than all but a thousandth of them (%)
//   frames_over_1pct       frames that took more than 1 % of a frame's budget (167 us)
//   frames                 frames played (frames of the screen: a frame of play whose work was
//                          spread over several counts as that many)
//   unfinished_frames      frames that ended with their work unfinished, the picture held
//   longest_spread         the most frames of the screen one frame of play's work was spread over
//                          (a scene built over them shows after that many)
//
// The label names, for every scene that had a frame over 1 % (the scene the frame of play ended on),
// its slowest frame's CPU time and how many of its frames were over, slowest scene first; the player's own thinking between frames is
// not timed (a person's costs the game nothing).
//
// Run: build/release/bench/bench_FrameBench (no display needed).
#include <benchmark/benchmark.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "BusiestFrame.h"
#include "autoplay/CScriptedPlayer.h"
#include "engine/core/Scene.h"
#include "host/CGameIdentity.h"
#include "root/CGameApplication.h"

namespace {

// As the scripted game's test: far more than a game takes.
constexpr int kFrameLimit = 60 * 60 * 60 * 4;

struct Frame {
    double cpu = 0;
    double wall = 0;
    std::string scene;
};

std::string sceneName() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(*scene).name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : typeid(*scene).name();
}

void BM_WholeGameFrames(benchmark::State& state) {
    std::vector<Frame> frames;
    int unfinished = 0;
    int longestSpread = 0;
    for (auto _ : state) {
        frames.clear();
        scene_test::SceneHarness game;
        // Launched as the executable's loop launches it (see the scripted game's test).
        if (!game.application().applicationDidFinishLaunching()) {
            state.SkipWithError("the game did not launch");
            return;
        }
        CScriptedPlayer player(game.application());
        auto* director = engine::Director::getInstance();
        unfinished = 0;
        longestSpread = 0;
        int spread = 0;
        // The slow steps of the frame under way: named once it is whole, after the scene it ends on
        // (a scene being built is not on stage before).
        std::vector<size_t> unnamed;
        while (!player.isFinished() && frames.size() < kFrameLimit) {
            const busiest_frame::FrameTime time = busiest_frame::timeOf([director] { director->step(busiest_frame::kFrameSeconds); });
            frames.push_back({time.cpu, time.wall, {}});
            ++spread;
            // Named only when over 1 %, so that naming costs the other frames nothing.
            if (time.cpu * 1e6 > busiest_frame::kFrameBudgetMicroseconds / 100) unnamed.push_back(frames.size() - 1);
            if (director->isFrameUnfinished()) {
                ++unfinished;
            } else {
                longestSpread = std::max(longestSpread, spread);
                spread = 0;
                for (size_t slow : unnamed) frames[slow].scene = sceneName();
                unnamed.clear();
            }
            player.update();
        }
        if (player.hasFailed() || !player.isFinished()) {
            state.SkipWithError(("the scripted player did not finish: " + player.failure()).c_str());
            return;
        }
    }
    std::vector<double> cpu;
    for (const Frame& frame : frames) cpu.push_back(frame.cpu * 1e6);
    std::sort(cpu.begin(), cpu.end());
    const auto share = [](double us) { return us / busiest_frame::kFrameBudgetMicroseconds * 100; };
    struct SceneSlowFrames {
        std::string scene;
        double worst = 0;
        int over = 0;
    };
    std::map<std::string, SceneSlowFrames> byScene;
    const Frame* slowest = nullptr;
    for (const Frame& frame : frames) {
        if (!slowest || frame.cpu > slowest->cpu) slowest = &frame;
        if (frame.scene.empty()) continue;
        SceneSlowFrames& scene = byScene[frame.scene];
        scene.scene = frame.scene;
        scene.worst = std::max(scene.worst, frame.cpu);
        ++scene.over;
    }
    std::vector<SceneSlowFrames> scenes;
    for (const auto& [name, scene] : byScene) scenes.push_back(scene);
    std::sort(scenes.begin(), scenes.end(), [](const SceneSlowFrames& a, const SceneSlowFrames& b) { return a.worst > b.worst; });
    std::string label;
    for (const SceneSlowFrames& scene : scenes) {
        label += (label.empty() ? "" : ", ") + scene.scene + " " + std::to_string(static_cast<int>(scene.worst * 1e6)) + "us x" +
                 std::to_string(scene.over);
    }
    state.SetLabel(label);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["unfinished_frames"] = unfinished;
    state.counters["longest_spread"] = longestSpread;
    state.counters["worst_share_of_frame"] = cpu.empty() ? 0 : share(cpu.back());
    state.counters["worst_wall_us"] = slowest ? slowest->wall * 1e6 : 0;
    state.counters["p999_share_of_frame"] = cpu.empty() ? 0 : share(cpu[cpu.size() * 999 / 1000]);
    state.counters["frames_over_1pct"] = static_cast<double>(
        cpu.end() - std::upper_bound(cpu.begin(), cpu.end(), busiest_frame::kFrameBudgetMicroseconds / 100));
}

} // namespace

BENCHMARK(BM_WholeGameFrames)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    // As the test programs run: no display, no sound card, the game's names told to the engine.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CGameIdentity::install();
    return busiest_frame::runBenchmarks(argc, argv);
}
