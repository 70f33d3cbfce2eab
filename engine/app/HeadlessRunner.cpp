#include "engine/app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "engine/core/Director.h"

namespace engine {

namespace {

// Only sets an atomic flag; the loop sees it before its next frame and shuts down in the normal
// way.
extern "C" void onStopSignal(int) { Application::requestQuit(); }

void stepOneFrame(const RunOptions& options) {
    Director::getInstance()->step(kFrameSeconds);
    if (options.onFrame) options.onFrame();
}

// A frame whose work goes on over several steps counts once, as the game sees it.
void stepWholeFrame(const RunOptions& options) {
    Director::getInstance()->stepWhole(kFrameSeconds);
    if (options.onFrame) options.onFrame();
}

} // namespace

int HeadlessRunner::run(ApplicationDelegate& delegate, const RunOptions& options) {
    // Nobody sees the frames: none is drawn (a label still lays its text out when the text changes),
    // only the screenshot asked for at the end.
    Application::clearQuitRequest();
    if (!delegate.applicationDidFinishLaunching()) return 1;

    int status = 0;
    if (options.seconds) {
        const long frames = options.fixedFrameCount();
        for (long i = 0; i < frames && !Application::isQuitRequested(); ++i) stepWholeFrame(options);
        if (!options.screenshotPath.empty() &&
            !Application::saveScreenshot(options.screenshotPath, options.scale, options)) {
            status = 1;
        }
    } else {
        auto previousInt = std::signal(SIGINT, onStopSignal);
        auto previousTerm = std::signal(SIGTERM, onStopSignal);
        auto next = std::chrono::steady_clock::now();
        while (!Application::isQuitRequested()) {
            stepOneFrame(options);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        std::signal(SIGINT, previousInt);
        std::signal(SIGTERM, previousTerm);
    }

    delegate.applicationDidEnterBackground();
    return status;
}

} // namespace engine
