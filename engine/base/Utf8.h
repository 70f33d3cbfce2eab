// UTF-8 checks for text that must survive formats which only carry valid UTF-8 (JSON).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Utf8 final {
public:
    // True for well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing
    // above U+10FFFF, no truncated sequences. The empty text is valid.
    static bool isValid(std::string_view text);
    // The text with every ill-formed stretch replaced by U+FFFD, one per maximal ill-formed
    // subpart as Unicode recommends (a character cut short at the end becomes one U+FFFD).
    static std::string withReplacements(std::string_view text);

private:
    struct Sequence {
        size_t length;
        bool wellFormed;
    };
    // The well-formed sequence at `at`, or, when there is none, its maximal ill-formed subpart
    // (at least one byte).
    static Sequence sequenceAt(std::string_view text, size_t at);
};

} // namespace engine
