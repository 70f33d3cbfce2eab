// Work that may be spread over several calls on the thread that runs it: the work runs on a stack
// of its own, and at the points where it may stop for a while (pausePoint(), which the work's code
// calls wherever being held up harms nothing) it hands the thread back once it has run for longer
// than the budget it was given. The next run() goes on from there.
//
// The director runs each frame's game work this way, so that a frame that builds a scene or a long
// list is spread over several frames of the screen instead of holding one of them up.
//
// One work at a time; a run() asked for while a work is cut short goes on with that work and does
// not start the new one. Only the thread that made the object may run it. Where stacks cannot be
// switched (the browser build) every work runs whole at once.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace engine {

class SlicedWork final {
public:
    SlicedWork();
    ~SlicedWork();
    SlicedWork(const SlicedWork&) = delete;
    SlicedWork& operator=(const SlicedWork&) = delete;

    // Runs `work`, or goes on with the work cut short by the last call, until it ends or it reaches
    // a pause point after `budget` has passed. True when the work has ended. A budget of zero or
    // less never cuts.
    bool run(std::function<void()> work, std::chrono::nanoseconds budget);
    // Runs the work cut short to its end without pausing again; asked from inside the work, the
    // work goes on to its end without pausing again.
    void finish();
    // A work is waiting to go on.
    bool isCut() const;

    // Inside a work whose budget has passed: hands the thread back to whoever ran it; the call
    // returns when the work is run again. Anywhere else it does nothing.
    static void pausePoint();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
