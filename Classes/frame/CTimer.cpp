#include "frame/CTimer.h"

#include <cmath>

bool CTimer::update(float dt) {
    if (elapsed >= duration) return true;
    elapsed += dt;
    if (elapsed < duration) return false;
    // Without a positive duration there is nothing to wrap around; it just stays run out.
    if (!repeat || duration <= 0) {
        elapsed = duration;
        return true;
    }
    // The remainder of as many whole durations as fit; one call, however long the frame was.
    elapsed = std::fmod(elapsed, duration);
    return false;
}

float CTimer::progress() const { return duration > 0 ? elapsed / duration : 0; }

bool CTimer::lap(float dt) {
    if (duration <= 0) return false;
    elapsed += dt;
    if (elapsed < duration) return false;
    elapsed = std::fmod(elapsed, duration);
    return true;
}
