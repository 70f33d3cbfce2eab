// Runs the game in an SDL2 window: the 320 x 480 design picture scaled by a whole factor and
// letterboxed when the window is resized. Mouse button 1 is the finger, Esc the back key,
// minimising and restoring the window send the game to the background and back, the wheel scrolls
// the list under the pointer, F11 toggles full screen, closing the
// window goes to the background (which saves) and ends the run. Typed text goes to the focused
// input box; sound plays through the audio device when there is one; message boxes are drawn over
// the window, except in a run of fixed length, which writes them out.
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
