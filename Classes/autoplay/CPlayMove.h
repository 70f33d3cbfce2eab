// One move of the scripted player: what it waits to see, what it then does, and how long it is
// willing to wait before it gives up and reports the move as the one it could not make.
#pragma once

#include <functional>
#include <string>

struct CPlayMove {
    std::string name;
    // Looked at once a frame; the move is made on the first frame it holds.
    std::function<bool()> isReady;
    // The player's action. False: what it aimed at was not there after all (a failure).
    std::function<bool()> act;
    float patienceSeconds = 5.0f;
};
