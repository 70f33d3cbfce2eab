/*
 * Steps through UTF-8 text one character at a time. sequenceLength reports 0 for a malformed spot,
 * and characterLength turns that into a step of one byte, so length, prefix and popBack move
 * forward on broken text and agree on the boundaries. sanitize asks sequenceLength directly,
 * because it must tell a stray byte from a real one-byte character.
 */
#include "engine/ui/Utf8Text.h"

#include <cstdint>

#include "engine/base/Utf8.h"

namespace engine {
namespace {

// Length in bytes of the well-formed sequence that starts at text[at], or 0 when none starts there.
size_t sequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    size_t size = 1;
    if (lead >= 0xF0) {
        size = 4;
    } else if (lead >= 0xE0) {
        size = 3;
    } else if (lead >= 0xC0) {
        size = 2;
    }
    // A sequence cut off by the end of the text is refused here, since substr would quietly return
    // fewer bytes.
    if (at + size > text.size()) return 0;
    return Utf8::isValid(text.substr(at, size)) ? size : 0;
}

// Bytes taken by the character at text[at]: a valid sequence, or one stray byte.
size_t characterLength(std::string_view text, size_t at) {
    const size_t size = sequenceLength(text, at);
    return size == 0 ? 1 : size;
}

} // namespace

size_t Utf8Text::length(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += characterLength(text, at)) ++count;
    return count;
}

std::string_view Utf8Text::prefix(std::string_view text, size_t characters) {
    size_t at = 0;
    for (size_t count = 0; count < characters && at < text.size(); ++count) at += characterLength(text, at);
    return text.substr(0, at);
}

void Utf8Text::popBack(std::string& text) {
    size_t last = 0;
    // last trails one character behind at: for "aé", three bytes, at goes 0, 1, 3 and last stops
    // at 1, which leaves "a".
    for (size_t at = 0; at < text.size(); at += characterLength(text, at)) last = at;
    text.resize(last);
}

std::string Utf8Text::sanitize(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t size = sequenceLength(text, at);
        if (size == 0) {
            ++at;
            continue;
        }
        const auto lead = static_cast<uint8_t>(text[at]);
        // The control characters dropped here are single bytes, so longer sequences skip the range
        // test.
        if (size > 1 || (lead >= 0x20 && lead != 0x7F)) clean.append(text.substr(at, size));
        at += size;
    }
    return clean;
}

} // namespace engine
