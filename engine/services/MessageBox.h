// The system message box, for the few notices that are not the game's own dialogs (a gift from
// support, a copied link).
//
// With a window attached it is a native box over that window and blocks until dismissed. Without
// one (headless runs, tests) it is written to standard output as one line "[message] title: text".
// Tests read the last box shown either way.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

class MessageBox final {
public:
    struct Shown {
        std::string title;
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    // The windowed back end sets its window here at start and null when the window goes away.
    static void setParentWindow(SDL_Window* window);
    static void show(const std::string& text, const std::string& title);
    static std::optional<Shown> lastShown();
    static unsigned shownCount();
    // Forgets the window and what was shown. Tests only.
    static void reset();
};

inline void showMessageBox(const std::string& text, const std::string& title) { MessageBox::show(text, title); }

} // namespace engine
