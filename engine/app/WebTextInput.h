// Typing into the focused input box in a browser. The browser's input methods work only in a
// field of the page, so while a box has the focus an invisible text field lies over it and holds
// the keyboard: the word being composed shows in the box as its marked text, committed text is
// inserted, Backspace and Return edit and close the box as on the desktop. The candidate list of
// the input method opens beside the field, that is beside the box. Without a focused box the
// field is gone and the keys belong to the game's canvas (Esc is the back key).
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <SDL.h>

#include <functional>

namespace engine {

class EditBox;

class WebTextInput final {
public:
    // Where a box lies in window coordinates (the canvas's CSS pixels).
    using Placement = std::function<SDL_Rect(const EditBox& box)>;

    static void install(Placement placement);
    static void uninstall();
};

} // namespace engine
