// UTF-8 checks for text that must survive formats which only carry valid UTF-8 (JSON).
#pragma once

#include <string_view>

namespace engine {

class Utf8 final {
public:
    // True for well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing
    // above U+10FFFF, no truncated sequences. The empty text is valid.
    static bool isValid(std::string_view text);
};

} // namespace engine
