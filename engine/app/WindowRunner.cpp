#include "engine/app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/WindowSession.h"
#include "engine/core/Director.h"

namespace engine {

int WindowRunner::fittingScale(const Size& design, int screenWide, int screenHigh) {
    // The casts round down to whole scales: a 320 by 480 design on a 1920 by 1080 screen fits 6
    // times across and 2 times down, giving 2. A screen smaller than the design still gets 1.
    int byWidth = static_cast<int>(screenWide / design.width);
    int byHeight = static_cast<int>(screenHigh / design.height);
    return std::max(1, std::min(byWidth, byHeight));
}

int WindowRunner::run(ApplicationDelegate& delegate, const RunOptions& options) {
    WindowSession session(delegate, options);
    if (!session.start()) return 1;

    const bool fixedRun = options.seconds.has_value();
    const long frames = options.fixedFrameCount();
    Uint64 previous = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());

    // A fixed run counts whole frames: a frame whose work goes on over several steps is one.
    for (long frame = 0; frames < 0 || frame < frames; frame += Director::getInstance()->isFrameUnfinished() ? 0 : 1) {
        Uint64 now = SDL_GetPerformanceCounter();
        float elapsed = static_cast<float>((now - previous) / ticksPerSecond);
        previous = now;
        // A run of fixed length is game time, not wall time; a live window follows the clock but
        // never jumps more than a quarter second (the window was dragged, the machine slept).
        float dt = fixedRun ? kFrameSeconds : std::clamp(elapsed, 0.0f, 0.25f);
        if (!session.frame(dt)) break;
        if (session.inBackground()) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // Without vsync (some X servers), or without a picture to show, keep to about 60 frames a second.
        float spent = static_cast<float>((SDL_GetPerformanceCounter() - now) / ticksPerSecond);
        if (!fixedRun && spent < kFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
        }
    }

    int status = 0;
    if (fixedRun && !options.screenshotPath.empty() &&
        !Application::saveScreenshot(options.screenshotPath, options.scale, options)) {
        status = 1;
    }
    session.leave();
    return status;
}

} // namespace engine
