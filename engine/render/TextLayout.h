// Breaks UTF-8 text into lines for a chain of fonts: at line breaks, and, given a width, at the
// line-break opportunities of Unicode's line breaking algorithm (UAX #14, through ICU, with the
// strict rules Japanese is set by: a closing mark, a small kana, an iteration mark or the long vowel
// mark never starts a line), and only where a phrase ends, so that no word is cut (ICU's phrase
// breaking keeps タッチ and 貯めて whole; an honorific prefix stays with its word). Each line takes
// as much as fits, preferring to end where a phrase begins as Japanese reads it (after a mark or a
// space, before a bracket, or where a kanji, katakana or letter follows a kana): ICU's phrases also
// end inside compounds and inflections (販売|ボーナス, 感激いた|しました), and a line ends at such
// a place only when nothing else fits. A last line of one or two characters is balanced with the one before, so
// that no "す。" is left alone. A word wider than the whole box is cut between characters, still
// never before a mark that may not start a line.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>
#include <vector>

#include "engine/render/FontChain.h"

namespace engine {

class TextLayout final {
public:
    // A last line shorter than this many characters is never left when the box can avoid it.
    static constexpr size_t kShortestLastLine = 3;

    // maxWidth in pixels; 0 or less means no wrapping.
    static std::vector<std::string> breakLines(const FontChain& fonts, const std::string& text, int maxWidth);
    // The width in pixels of one line.
    static int lineWidth(const FontChain& fonts, const std::string& line);
    // The byte offsets in one paragraph (a text without line breaks) after which a line may end,
    // ascending, the last being the paragraph's size.
    static std::vector<size_t> breakOpportunities(const std::string& paragraph);
};

} // namespace engine
