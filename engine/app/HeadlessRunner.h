// Runs the game without a window: frames of exactly 1/60 s, stepped but not drawn (nobody sees them).
// With a number of seconds it steps that many frames as fast as it can; without, it keeps real time
// until SIGINT or SIGTERM (or Application::requestQuit), then goes to the background and returns.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/app/Application.h"

namespace engine {

class HeadlessRunner final {
public:
    static int run(ApplicationDelegate& delegate, const RunOptions& options);
};

} // namespace engine
