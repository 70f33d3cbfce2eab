// Character-wise editing of UTF-8 text for the input box: lengths and cuts counted in characters,
// never in bytes.
//
// Text typed by the player arrives from the platform's input method as UTF-8. A limit of "12
// characters" must count a kanji as one, and a cut must never leave half a sequence behind, or the
// label would draw garbage and the save file would hold an invalid string.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8Text final {
public:
    // Number of characters; a byte that starts no valid sequence counts as one character.
    static size_t length(std::string_view text);
    // The longest prefix holding at most `characters` characters, ending on a character boundary.
    static std::string_view prefix(std::string_view text, size_t characters);
    // Removes the last character (a whole sequence). Does nothing on an empty string.
    static void popBack(std::string& text);
    // The text without malformed bytes and control characters (below U+0020, and U+007F), so that
    // what is left is printable, well-formed UTF-8.
    static std::string sanitize(std::string_view text);
};

} // namespace engine
