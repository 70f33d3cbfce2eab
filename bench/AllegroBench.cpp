// Drawn frames of the usual sprite scene (SpriteScene.h) by the engine and by Allegro 5, each in
// its own window on the same display and GL stack, taking turns frame by frame so that both see the
// same load from the rest of the machine.
//
//   Draw/engine_vs_allegro/N   per frame: the engine's step and drawing through SdlRenderer into
//                              SDL's opengl renderer, presented; Allegro's loop in a process of its
//                              own (the two libraries' GL contexts kept apart), polling its events,
//                              moving the same sprites and drawing them with one
//                              al_draw_scaled_bitmap each between al_hold_bitmap_drawing, flipped.
//
// Counters: each side's process CPU per frame (every thread's: a software GL driver rasterises on
// threads of its own), cpu_us and allegro_cpu_us, their ratio engine_over_allegro_cpu, and the same
// for wall time (us_per_frame, allegro_us_per_frame, engine_over_allegro_wall).
//
// Run: xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_AllegroBench
#include <benchmark/benchmark.h>

#include <allegro5/allegro.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SpriteScene.h"
#include "engine/render/SdlRenderer.h"

extern char** environ;

namespace {

using namespace sprite_scene;

struct Spent {
    double cpu = 0;
    double wall = 0;
};

template <class Work>
Spent timeOf(Work&& work) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    work();
    return {clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart, std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count()};
}

// The sprite scene drawn by Allegro, as its own examples draw many sprites of one bitmap.
class AllegroLoop {
public:
    explicit AllegroLoop(int count) : mBouncers(count) {
        if (!al_init()) return;
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_WINDOWED);
        // No waiting for the screen's refresh: the engine's window does not wait either.
        al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
        mDisplay = al_create_display(static_cast<int>(kDesign.width) * kPixelsPerPoint,
                                     static_cast<int>(kDesign.height) * kPixelsPerPoint);
        if (!mDisplay) return;
        // Nearest sampling: no ALLEGRO_MIN_LINEAR / ALLEGRO_MAG_LINEAR.
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        mAtlas = al_create_bitmap(kAtlasSide, kAtlasSide);
        if (!mAtlas) return;
        al_set_target_bitmap(mAtlas);
        al_lock_bitmap(mAtlas, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
        for (int y = 0; y < kAtlasSide; ++y) {
            for (int x = 0; x < kAtlasSide; ++x) {
                const SDL_Color c = atlasColour(x, y);
                al_put_pixel(x, y, al_map_rgba(c.r, c.g, c.b, c.a));
            }
        }
        al_unlock_bitmap(mAtlas);
        al_set_target_backbuffer(mDisplay);
        mEvents = al_create_event_queue();
        if (mEvents) al_register_event_source(mEvents, al_get_display_event_source(mDisplay));
    }
    ~AllegroLoop() {
        if (mEvents) al_destroy_event_queue(mEvents);
        if (mAtlas) al_destroy_bitmap(mAtlas);
        if (mDisplay) al_destroy_display(mDisplay);
    }
    AllegroLoop(const AllegroLoop&) = delete;
    AllegroLoop& operator=(const AllegroLoop&) = delete;

    bool isValid() const { return mEvents != nullptr; }

    void frame() {
        ALLEGRO_EVENT event;
        while (al_get_next_event(mEvents, &event)) {}
        mBouncers.step(kFrame);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_hold_bitmap_drawing(true);
        const auto& positions = mBouncers.positions();
        for (size_t i = 0; i < positions.size(); ++i) {
            const SDL_Rect from = pieceOf(static_cast<int>(i));
            al_draw_scaled_bitmap(mAtlas, static_cast<float>(from.x), static_cast<float>(from.y), kPieceSide, kPieceSide,
                                  (positions[i].x - kPieceSide / 2.0f) * kPixelsPerPoint,
                                  (kDesign.height - positions[i].y - kPieceSide / 2.0f) * kPixelsPerPoint,
                                  kPieceSide * kPixelsPerPoint, kPieceSide * kPixelsPerPoint, 0);
        }
        al_hold_bitmap_drawing(false);
        al_flip_display();
    }

private:
    Bouncers mBouncers;
    ALLEGRO_DISPLAY* mDisplay = nullptr;
    ALLEGRO_BITMAP* mAtlas = nullptr;
    ALLEGRO_EVENT_QUEUE* mEvents = nullptr;
};

// Allegro's side in a process of its own (this program started again with kServeFlag, so that
// it shares no GL state with SDL's): told a number of frames on its standard input, it draws them
// and answers with the time they took on its standard output; told 0, or at the end of its input,
// it ends. A loop that has no window answers a negative time.
constexpr const char* kServeFlag = "--serve-allegro-sprites";

int serveAllegro(int count) {
    AllegroLoop loop(count);
    for (int32_t frames = 0; read(STDIN_FILENO, &frames, sizeof frames) == sizeof frames && frames > 0;) {
        Spent spent{-1, -1};
        if (loop.isValid()) {
            spent = timeOf([&] {
                for (int32_t i = 0; i < frames; ++i) loop.frame();
            });
        }
        if (write(STDOUT_FILENO, &spent, sizeof spent) != sizeof spent) return 1;
    }
    return 0;
}

class AllegroProcess {
public:
    explicit AllegroProcess(int count) {
        int toChild[2];
        int toParent[2];
        if (pipe(toChild) != 0) return;
        if (pipe(toParent) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, toParent[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, toParent[0]);
        std::string self = "/proc/self/exe";
        std::string flag = kServeFlag;
        std::string sprites = std::to_string(count);
        char* argv[] = {self.data(), flag.data(), sprites.data(), nullptr};
        if (posix_spawn(&mChild, self.c_str(), &actions, nullptr, argv, environ) != 0) mChild = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(toParent[1]);
        mCommands = toChild[1];
        mAnswers = toParent[0];
        mValid = mChild > 0 && draw(1).wall >= 0;
    }
    ~AllegroProcess() {
        if (mCommands >= 0) close(mCommands);
        if (mAnswers >= 0) close(mAnswers);
        if (mChild > 0) waitpid(mChild, nullptr, 0);
    }
    AllegroProcess(const AllegroProcess&) = delete;
    AllegroProcess& operator=(const AllegroProcess&) = delete;

    bool isValid() const { return mValid; }

    Spent draw(int32_t frames) {
        Spent spent{-1, -1};
        if (write(mCommands, &frames, sizeof frames) != sizeof frames) return spent;
        if (read(mAnswers, &spent, sizeof spent) != sizeof spent) return {-1, -1};
        return spent;
    }

private:
    pid_t mChild = -1;
    int mCommands = -1;
    int mAnswers = -1;
    bool mValid = false;
};

void BM_EngineVersusAllegro(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    AllegroProcess allegro(count);
    GlWindow gl;
    if (!allegro.isValid() || !gl.renderer) {
        state.SkipWithError(!gl.renderer ? gl.failure.c_str() : "Allegro opened no window (run under xvfb-run -a)");
        for (auto _ : state) {}
        return;
    }
    SpriteStage stage(count);
    engine::SdlRenderer renderer(gl.renderer, kDesign, true);
    auto* director = engine::Director::getInstance();
    auto engineFrame = [&] {
        pollEvents();
        director->step(kFrame);
        renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
        director->drawScene(renderer);
        renderer.endFrame(true);
    };
    // The first frame on each side compiles the driver's shaders and uploads the atlas.
    engineFrame();
    Spent engine;
    Spent plain;
    for (auto _ : state) {
        const Spent frame = timeOf(engineFrame);
        state.SetIterationTime(frame.wall);
        engine.cpu += frame.cpu;
        engine.wall += frame.wall;
        const Spent theirs = allegro.draw(1);
        if (theirs.wall < 0) {
            state.SkipWithError("Allegro's process stopped");
            break;
        }
        plain.cpu += theirs.cpu;
        plain.wall += theirs.wall;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_us"] = engine.cpu / frames * 1e6;
    state.counters["allegro_cpu_us"] = plain.cpu / frames * 1e6;
    state.counters["engine_over_allegro_cpu"] = plain.cpu > 0 ? engine.cpu / plain.cpu : 0;
    state.counters["us_per_frame"] = engine.wall / frames * 1e6;
    state.counters["allegro_us_per_frame"] = plain.wall / frames * 1e6;
    state.counters["engine_over_allegro_wall"] = plain.wall > 0 ? engine.wall / plain.wall : 0;
}

} // namespace

BENCHMARK(BM_EngineVersusAllegro)
    ->Name("Draw/engine_vs_allegro")
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kServeFlag) return serveAllegro(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
