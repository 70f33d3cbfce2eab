/*
 * Parses hex colours and blends them channel by channel. shade() and light() are mix() towards a
 * fixed dark or pale tone, and the result keeps the alpha of the colour it started from.
 */
#include "Rgba.h"

#include <charconv>

namespace assetgen {

namespace {

std::uint8_t lerp(std::uint8_t a, std::uint8_t b, float t)
{
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    // Adding 0.5 makes the cast round instead of truncate: halfway from 0 to 255 is 127.5 and
    // gives 128. The clamp keeps the cast in range.
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

} // namespace

std::optional<Rgba> Rgba::fromHex(std::string_view text)
{
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts opaque, and the loop overwrites it only for nine characters, when it runs four
    // times instead of three.
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* first = text.data() + 1 + i * 2;
        unsigned value = 0;
        const auto result = std::from_chars(first, first + 2, value, 16);
        // from_chars stops quietly at the first non-hex character, so a pair such as "1g" is
        // caught only by the end pointer.
        if (result.ec != std::errc() || result.ptr != first + 2) {
            return std::nullopt;
        }
        parts[i] = static_cast<std::uint8_t>(value);
    }
    return Rgba{parts[0], parts[1], parts[2], parts[3]};
}

Rgba Rgba::mix(Rgba other, float t) const
{
    return Rgba{lerp(r, other.r, t), lerp(g, other.g, t), lerp(b, other.b, t), a};
}

Rgba Rgba::shade(float amount) const
{
    const Rgba dusk{58, 32, 78, a};
    return mix(dusk, amount);
}

Rgba Rgba::light(float amount) const
{
    const Rgba glow{255, 250, 224, a};
    return mix(glow, amount);
}

} // namespace assetgen
