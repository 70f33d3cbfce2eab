/*
 * Records each message in one shared state, then shows it in a native box or prints it. The record
 * is made first, so lastShown and shownCount are already up to date while a native box blocks, and
 * hold whichever way the text went out.
 */
#include "engine/services/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "engine/base/SingletonResets.h"

namespace engine {

namespace {

struct MessageBoxState {
    SDL_Window* window = nullptr;
    std::optional<MessageBox::Shown> last;
    unsigned count = 0;
};

MessageBoxState& state() {
    static MessageBoxState instance;
    static const SingletonResets::Entry entry(&MessageBox::reset);
    return instance;
}

} // namespace

void MessageBox::setParentWindow(SDL_Window* window) { state().window = window; }

void MessageBox::show(const std::string& text, const std::string& title) {
    state().last = Shown{title, text};
    ++state().count;
    if (state().window &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), state().window) == 0) {
        return;
    }
    // Headless, or the native box could not be shown: the player-facing text must still go somewhere.
    std::string line = "[message] " + title + ": " + text + "\n";
    // Written by length, so a percent sign in the text is not taken as a format. The flush makes
    // the line appear at once even when output is piped.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

std::optional<MessageBox::Shown> MessageBox::lastShown() { return state().last; }

unsigned MessageBox::shownCount() { return state().count; }

void MessageBox::reset() { state() = MessageBoxState{}; }

} // namespace engine
