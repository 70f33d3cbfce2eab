// One run of the game in an SDL2 window, a frame at a time, for the loops that own the frames:
// the desktop's (WindowRunner) and the browser's (WebRunner). The 320 x 480 design picture is
// scaled by a whole factor and letterboxed in the window. Mouse button 1 is the finger (a touch
// screen's finger arrives as the mouse), Esc the back key, minimising and restoring the window (or
// hiding and showing the browser's tab) send the game to the background and back, the wheel
// scrolls the list under the pointer, F11 toggles full screen. Typed text goes to the focused input
// box; sound plays through the audio device when there is one; message boxes are drawn over the
// window, except in a run of fixed length, which writes them out.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <memory>

#include "engine/app/Application.h"

union SDL_Event;

namespace engine {

class WindowSession final {
public:
    WindowSession(ApplicationDelegate& delegate, const RunOptions& options);
    ~WindowSession();

    // Opens the window and launches the game; false when either fails.
    bool start();
    // One frame: the events, the director's step by `dt`, the host's work and, unless the game is
    // in the background or the picture on screen is still the right one, the drawing. False once the run is asked to end (nothing stepped then).
    bool frame(float dt);
    bool inBackground() const { return mInBackground; }
    // Sends the game to the background unless it is there already: how a run ends.
    void leave() { toBackground(); }
    // Going to the background (the touches in progress cancelled) and coming back; each does
    // nothing when the game is there already. For a loop that hears of it between frames.
    void toBackground();
    void toForeground();

private:
    class Window;
    void handle(const SDL_Event& event);

    ApplicationDelegate& mDelegate;
    const RunOptions& mOptions;
    std::unique_ptr<Window> mWindow;
    bool mInBackground = false;
    bool mFingerDown = false;
    // A still picture is not drawn again: the one on screen is kept until something changes it or
    // the window asks for it (any event: an expose, a resize, the pointer, the keyboard).
    bool mPictureShown = false;
    unsigned long mShownRevision = 0;
};

} // namespace engine
