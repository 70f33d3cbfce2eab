// Breaks UTF-8 text into lines for a font: at line breaks, and, given a width, where the next
// character would not fit (after a space when the line has one, else between any two characters, as
// Japanese is written). Closing punctuation never starts a line; it stays with the line before.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

class TextLayout final {
public:
    // maxWidth in pixels; 0 or less means no wrapping.
    static std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int maxWidth);
    // The width in pixels of one line.
    static int lineWidth(TTF_Font* font, const std::string& line);
};

} // namespace engine
