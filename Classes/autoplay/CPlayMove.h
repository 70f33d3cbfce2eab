// One move of the scripted player: what it waits to see, what it then does, and how long it is
// willing to wait before it gives up and reports the move as the one it could not make.
#pragma once

#include <functional>
#include <string>
#include <utility>

struct CPlayMove {
    CPlayMove(std::string moveName, std::function<bool()> ready, std::function<bool()> action,
              float patience = kDefaultPatienceSeconds, std::function<bool()> done = {})
        : name(std::move(moveName)), isReady(std::move(ready)), act(std::move(action)), patienceSeconds(patience),
          isDone(std::move(done)) {}

    static constexpr float kDefaultPatienceSeconds = 5.0f;
    // A second between two tries, as a person taps again when a tap was lost.
    static constexpr int kDefaultRetryFrames = 60;

    std::string name;
    // Looked at once a frame; the move is made on the first frame it holds.
    std::function<bool()> isReady;
    // The player's action. False: what it aimed at was not there after all (a failure).
    std::function<bool()> act;
    float patienceSeconds;
    // When given, the move is made only once this holds; until then the player acts again every
    // `retryFrames` (a tap lost on a window that opened under the finger, the next coin to pick up).
    std::function<bool()> isDone;
    int retryFrames = kDefaultRetryFrames;
    // The move answers the butler's question that the move before it asks, so that talk window is
    // not read and closed as any other would be.
    bool answersQuestion = false;
};
