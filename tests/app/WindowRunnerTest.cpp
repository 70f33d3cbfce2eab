/*
 * Plays scripted SDL events through WindowRunner::run on the dummy video driver and compares what
 * reaches the game with an expected log. play pushes one batch of events per frame, and
 * RecordingGame, which is both the application and a touch delegate, writes touches, wheel turns
 * and background changes into one list, so their order is checked as well as their content. The
 * director is a shared instance, so it is reset around each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/WindowRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/services/AudioEngine.h"

using namespace engine;

namespace {

// The game's side of a windowed run, writing what reaches it into one log.
class RecordingGame final : public ApplicationDelegate, public TouchDelegate {
public:
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->runWithScene(Scene::create());
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
        return true;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }

    bool onTouchBegan(Touch* touch) override {
        note("began", touch);
        return true;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override {
        log.push_back("cancelled " + std::to_string(touch->getId()));
    }
    bool onWheel(Vec2 location, Vec2 delta) override {
        std::ostringstream line;
        line << "wheel (" << location.x << ", " << location.y << ") " << delta.x << " " << delta.y;
        log.push_back(line.str());
        return true;
    }

    std::vector<std::string> log;

private:
    // Logs the place in design points with y upwards: at scale 2 a press at (100, 200) reads
    // "began 0 (50, 380)".
    void note(const char* phase, const Touch* touch) {
        std::ostringstream line;
        const Vec2 at = touch->getLocation();
        line << phase << " " << touch->getId() << " (" << at.x << ", " << at.y << ")";
        log.push_back(line.str());
    }
};

// The fields not set here, the window's ID among them, stay zero from event{}.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event press(int x, int y) { return button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y); }
SDL_Event release(int x, int y) { return button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y); }

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A flipped wheel reports the opposite sign, so 2 notches flipped must reach the game as -2.
SDL_Event wheel(int x, int y, int notches, bool flipped = false) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

SDL_Event window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

class WindowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Whatever display the caller has, this run is windowless and sees only the events below.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // A new director keeps scenes and touch delegates of an earlier test out of this one.
        Director::resetInstance();
    }
    void TearDown() override {
        Director::resetInstance();
        AudioEngine::resetInstance();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    // Runs a window at scale 2 (640 x 960 pixels, no bars) for one frame per entry of `script`,
    // handing each frame's events to SDL after that frame's step, so the next frame reads them.
    std::vector<std::string> play(const std::vector<std::vector<SDL_Event>>& script) {
        RecordingGame game;
        RunOptions options;
        options.scale = 2;
        // At 60 frames a second, four batches ask for 4/60 of a second, so the run ends by itself
        // once the script is played.
        options.seconds = static_cast<double>(script.size()) / 60;
        size_t frame = 0;
        options.onFrame = [&] {
            if (frame >= script.size()) return;
            // Each event is copied because SDL_PushEvent takes a pointer to a non-const event and
            // the script is const.
            for (SDL_Event event : script[frame]) SDL_PushEvent(&event);
            ++frame;
        };
        EXPECT_EQ(WindowRunner::run(game, options), 0);
        // Catches a run that stopped early, whose last batches were never pushed.
        EXPECT_EQ(frame, script.size());
        // The game is a local of this method, so the dispatcher must let go of it before it is
        // destroyed.
        Director::getInstance()->getTouchDispatcher()->removeDelegate(&game);
        return game.log;
    }

    AutoreleasePool mPool;
};

TEST_F(WindowRunnerTest, TheLeftButtonIsOneFingerInDesignPoints) {
    // The motion before the press and the right button leave no line, while both motions of the
    // second batch do. The release at (310, 900) is design (155, 30), as 480 - 450 = 30. Nothing
    // is minimised here, so the closing "background" comes from the end of the run.
    const auto log = play({
        {motion(5, 5), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 6, 6), press(100, 200)},
        {motion(300, 500), motion(640, 960)},
        {release(310, 900)},
        {motion(20, 20), release(30, 30)},
    });
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 (50, 380)", "moved 0 (150, 230)", "moved 0 (320, 0)",
                                             "ended 0 (155, 30)", "background"}));
}

TEST_F(WindowRunnerTest, TheWheelTurnsAtThePointerInDesignPointsButNotWhileTheButtonIsDown) {
    // The third turn follows the press in its own batch and is dropped, since the button is
    // already down. The empty last batch gives the run one more frame in which to read the
    // release.
    const auto log = play({
        {wheel(100, 200, -1)},
        {wheel(100, 200, 2, true)},
        {press(10, 10), wheel(100, 200, 1)},
        {release(10, 10)},
        {},
    });
    EXPECT_EQ(log, (std::vector<std::string>{"wheel (50, 380) 0 -1", "wheel (50, 380) 0 -2", "began 0 (5, 475)",
                                             "ended 0 (5, 475)", "background"}));
}

TEST_F(WindowRunnerTest, MinimisingIsTheBackgroundAndRestoringTheForeground) {
    // The press sent while minimised is lost, and a second restore or minimise in the same batch
    // adds nothing. Minimising under a held button cancels the touch before the game hears
    // "background", so the release that comes later finds no touch to end.
    const auto log = play({
        {window(SDL_WINDOWEVENT_MINIMIZED)},
        {press(100, 100), window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_RESTORED)},
        {press(0, 0)},
        {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED)},
        {release(0, 0), window(SDL_WINDOWEVENT_RESTORED)},
        {},
    });
    EXPECT_EQ(log, (std::vector<std::string>{"background", "foreground", "began 0 (0, 480)", "cancelled 0",
                                             "background", "foreground", "background"}));
}

TEST_F(WindowRunnerTest, APressInTheSameBatchAsTheMinimiseNeverReachesTheGame) {
    // The press stands before the minimise in the queue, yet it leaves neither "began" nor
    // "cancelled". Passing touches on one by one as they are read would break this, because the
    // game would see the press first.
    const auto log = play({
        {press(100, 100), window(SDL_WINDOWEVENT_MINIMIZED)},
        {release(100, 100), window(SDL_WINDOWEVENT_RESTORED)},
        {},
    });
    EXPECT_EQ(log, (std::vector<std::string>{"background", "foreground", "background"}));
}

} // namespace
