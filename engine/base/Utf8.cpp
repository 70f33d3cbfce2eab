/*
 * Walks text one sequence at a time and judges each by its lead byte and the bytes after it. Both
 * public methods step by the length sequenceAt() reports, which is at least 1, so they always
 * advance. They differ only at an ill-formed stretch: one stops, the other substitutes.
 */
#include "engine/base/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

} // namespace

// The caller must keep `at` below text.size(), since the lead byte is read unchecked.
Utf8::Sequence Utf8::sequenceAt(std::string_view text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) return {1, true};
    // The allowed range of the second byte narrows for the leads that could otherwise encode
    // overlong forms (E0, F0), surrogates (ED) or values past U+10FFFF (F4).
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 or anything above F4 cannot start a sequence and is
        // consumed alone.
        return {1, false};
    }
    for (size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) return {k, false};
        const auto next = static_cast<uint8_t>(text[at + k]);
        const bool fits = k == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
        // Returns only the bytes that fitted, so the offending one is examined next as a lead: in
        // E2 82 41 the first two become one U+FFFD and the 41 survives as 'A'.
        if (!fits) return {k, false};
    }
    return {length, true};
}

bool Utf8::isValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const Sequence sequence = sequenceAt(text, i);
        if (!sequence.wellFormed) return false;
        i += sequence.length;
    }
    return true;
}

std::string Utf8::withReplacements(std::string_view text) {
    std::string out;
    // Only a first guess: one bad byte grows to three.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Sequence sequence = sequenceAt(text, i);
        if (sequence.wellFormed) {
            out.append(text.substr(i, sequence.length));
        } else {
            out.append(kReplacementCharacter);
        }
        i += sequence.length;
    }
    return out;
}

} // namespace engine
