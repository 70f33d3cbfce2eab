// Breaks UTF-8 text into lines for a chain of fonts: at line breaks, and, given a width, at the
// line-break opportunities of Unicode's line breaking algorithm (UAX #14, through ICU, with the
// strict rules Japanese is set by: a closing mark, a small kana or the long vowel mark never starts
// a line). Each line takes as much as fits. A last line of one or two characters is balanced with
// the one before when both can fit, so that no "す。" is left alone. A word wider than the whole
// box is cut between characters, still never before a mark that may not start a line.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>
#include <vector>

#include "engine/render/FontChain.h"

namespace engine {

class TextLayout final {
public:
    // The lines a wrapped last line is balanced from, at most this many characters long.
    static constexpr size_t kShortestLastLine = 3;

    // maxWidth in pixels; 0 or less means no wrapping.
    static std::vector<std::string> breakLines(const FontChain& fonts, const std::string& text, int maxWidth);
    // The width in pixels of one line.
    static int lineWidth(const FontChain& fonts, const std::string& line);
};

} // namespace engine
