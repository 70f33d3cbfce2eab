/*
 * Provides stateless helpers for screen size, text length, duration text and string replacement.
 */
#include "frame/CUtility.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 480;

} // namespace

float ScreenWidth() { return kDesignWidth; }
float ScreenHeight() { return kDesignHeight; }
float ScreenWidthHalf() { return kDesignWidth / 2; }
float ScreenHeightHalf() { return kDesignHeight / 2; }

int utfLength(const char* text) {
    if (text == nullptr) return 0;
    size_t size = std::strlen(text);
    size_t pos = 0;
    // The size test keeps memcmp from reading beyond a text shorter than the mark.
    if (size > 2 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) pos = 3;
    int count = 0;
    while (pos < size) {
        auto lead = static_cast<unsigned char>(text[pos]);
        // The leading one bits of the first byte give the length: 0xE3 is 11100011, so 3 bytes.
        // Any byte from 0x80 up has at least one, so the loop always advances.
        size_t step = lead < 0x80 ? 1 : static_cast<size_t>(std::countl_one(lead));
        // Never step past the terminator, whatever the lead byte promises.
        pos += std::min(step, size - pos);
        ++count;
    }
    return count;
}

std::string timeStringWithSecond(int seconds) {
    int hours = seconds / 3600;
    int minutes = seconds / 60 % 60;
    int rest = seconds % 60;
    char buffer[48];
    if (hours <= 0) {
        std::snprintf(buffer, sizeof buffer, "%d:%02d", minutes, rest);
    } else {
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", hours, minutes, rest);
    }
    return buffer;
}

std::string replaceString(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return text;
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos)) {
        text.replace(pos, from.size(), to);
        // Skipping the inserted text lets "a" become "aa" without matching its own output forever.
        pos += to.size();
    }
    return text;
}
