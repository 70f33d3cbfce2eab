// Runs the game in an SDL2 window on the desktop (WindowSession: the picture, the mouse as the
// finger, the keys, the background) at about 60 frames a second, until the window is closed, which
// goes to the background (which saves) and ends the run; or for a fixed number of game seconds.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/app/Application.h"

namespace engine {

class WindowRunner final {
public:
    // Returns the exit status; 1 when no window could be opened.
    static int run(ApplicationDelegate& delegate, const RunOptions& options);
    // The largest whole scale at which the design picture fits the usable screen (at least 1).
    static int fittingScale(const Size& design, int screenWide, int screenHigh);
};

} // namespace engine
