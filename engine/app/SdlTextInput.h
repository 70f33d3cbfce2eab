// Typing into the focused input box from an SDL window.
//
// SDL hands over text after the input method has done its work: committed text as SDL_TEXTINPUT,
// the text still being composed as SDL_TEXTEDITING (or SDL_TEXTEDITING_EXT when it is long).
// Backspace and return arrive as plain key presses. Text input is switched on only while a box has
// the focus, so that at all other times the keyboard belongs to the game (Esc is the back key) and
// no candidate window of the input method covers the picture.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <SDL.h>

#include <functional>

namespace engine {

class EditBox;

class SdlTextInput final {
public:
    // Where a box lies in window coordinates: the input method puts its candidate list next to it.
    // Asked when the box takes the focus and again as each new word starts being composed.
    using Placement = std::function<SDL_Rect(const EditBox& box)>;

    // Switches text input off now and on again whenever a box takes the focus.
    static void install(Placement placement);
    // Forgets the placement, drops the focus listener and switches text input off.
    static void uninstall();
    // Feeds one event to the focused box; true when it was the box's and the game must not see it.
    // Give it every event: it also frees the text of SDL_TEXTEDITING_EXT, which SDL leaves to us.
    static bool handle(const SDL_Event& event);
};

} // namespace engine
