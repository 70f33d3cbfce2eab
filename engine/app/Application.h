// The application's side of the frame loop: what the game does at launch, when it goes to the
// background and when it comes back, and how a run is set up.
//
// Two runners own the loop: HeadlessRunner (no window; frames stepped at a fixed 1/60 s) and
// WindowRunner (an SDL2 window; the mouse is the finger, Esc the back key, minimising the window is
// going to the background). Both call the delegate the same way.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace engine {

class Renderer;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Sets up the director and runs the first scene. False ends the run at once.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// One frame at 60 a second: the step of a fixed-length run, and the pace of a window without vsync.
inline constexpr float kFrameSeconds = 1.0f / 60;

struct RunOptions {
    // Game seconds to run, then go to the background and return 0; none: until closed.
    std::optional<double> seconds;
    // The frames a fixed-length run takes; -1 when it runs until closed.
    long fixedFrameCount() const { return seconds ? std::lround(*seconds / kFrameSeconds) : -1; }
    // With `seconds`: the last frame is drawn into this PNG through the software renderer.
    std::string screenshotPath;
    // Pixels per design point of the screenshot, and of the window (0: the largest that fits).
    int scale = 0;
    // The game's name on the window.
    std::string windowTitle;
    // A picture among the resources for the window's icon; none: the desktop's default.
    std::string windowIcon;
    // Host work once a frame, after the director's step (due notifications and the like).
    std::function<void()> onFrame;
    // Drawn over the scene every frame, in design points (the host's banner).
    std::function<void(Renderer&)> drawOverlay;
};

class Application final {
public:
    // Asks the running loop to go to the background and end after this frame. Any thread.
    static void requestQuit() { sQuitRequested = true; }
    static bool isQuitRequested() { return sQuitRequested; }
    static void clearQuitRequest() { sQuitRequested = false; }

    // Draws the running scene and the overlay into a PNG of the design size times `scale`.
    static bool saveScreenshot(const std::string& path, int scale, const RunOptions& options);

private:
    static inline std::atomic<bool> sQuitRequested{false};
};

} // namespace engine
