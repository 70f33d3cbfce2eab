#include "save/SaveTextConversion.h"

#include <cstdint>

namespace {

// The current key runs over five bits only, so a byte and its scrambled form stay within the same
// block of 32 codes: printable stays printable and UTF-8 bytes (0x80 and above) are never touched.
constexpr uint8_t kCurrentKeyStart = 13;
constexpr uint8_t kCurrentKeyStep = 7;
constexpr uint8_t kCurrentKeyMask = 0x1F;
constexpr uint8_t kPrintableFirst = 33;
constexpr uint8_t kPrintableLast = 126;

// The earlier key ran over the whole byte.
constexpr uint8_t kEarlierKeyStart = 0xA7;
constexpr uint8_t kEarlierKeyStep = 0x3D;

// Bytes the earlier scramble never produced, because text tools mangle them.
bool isEarlierForbidden(uint8_t byte) {
    return byte == 0x00 || byte == 0x20 || (byte >= 0x07 && byte <= 0x0D) || byte == 0x1B;
}

} // namespace

std::string convertString2(const std::string& text) {
    std::string out = text;
    uint8_t key = kCurrentKeyStart;
    for (char& c : out) {
        const auto byte = static_cast<uint8_t>(c);
        const auto mixed = static_cast<uint8_t>(byte ^ key);
        if (mixed >= kPrintableFirst && mixed <= kPrintableLast) c = static_cast<char>(mixed);
        key = static_cast<uint8_t>((key + kCurrentKeyStep) & kCurrentKeyMask);
    }
    return out;
}

std::string convertString(const std::string& text) {
    std::string out = text;
    uint8_t key = kEarlierKeyStart;
    for (char& c : out) {
        const auto mixed = static_cast<uint8_t>(static_cast<uint8_t>(c) ^ key);
        if (!isEarlierForbidden(mixed)) c = static_cast<char>(mixed);
        key = static_cast<uint8_t>(key + kEarlierKeyStep);
    }
    return out;
}
