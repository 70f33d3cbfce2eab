// The butler asks whether to leave the game, with yes and no: what the back key does on a screen
// with nothing left to close. No (or the back key again) closes the question and play goes on.
#pragma once

#include <functional>

class CQuitQuestion final {
public:
    CQuitQuestion() = delete;

    // Yes runs `quit`; nothing is asked when the talk window cannot be made.
    static void ask(std::function<void()> quit);
};
