// A countdown held by value inside its owner and stepped with each frame's dt.
//
// Owners set `duration` (and `elapsed` to 0), call update(dt) every frame, and act once progress()
// reaches 1, then set `elapsed` back to 0 to go again or `duration` to 0 to stop.
#pragma once

class CTimer final {
public:
    CTimer() = default;
    CTimer(float aDuration, bool aRepeat) : duration(aDuration), repeat(aRepeat) {}

    // True when the countdown has run out (and, when not repeating, stays at its end). A repeating
    // timer wraps around below its duration instead and reports false.
    bool update(float dt);
    // A pace kept whatever the frames' length: true in the step in which a whole duration has run,
    // the overshoot kept towards the next one (a step longer than two durations counts one).
    // False while the timer is not running.
    bool lap(float dt);
    // elapsed / duration; 0 while the timer is not running.
    float progress() const;

    // Seconds; 0 means not running.
    float duration = 0;
    float elapsed = 0;
    bool repeat = false;
};
