// Colours of the generated art: 8-bit RGBA, with the few mixing rules every painter shares.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace assetgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba&) const = default;
    bool isClear() const { return a == 0; }

    // "#rrggbb" or "#rrggbbaa"; nullopt for anything else.
    static std::optional<Rgba> fromHex(std::string_view text);

    // Linear blend towards other by t in [0, 1]; alpha follows this colour.
    Rgba mix(Rgba other, float t) const;
    // Shadow tone: darker and pulled towards violet, so shaded areas stay warm instead of going grey.
    Rgba shade(float amount = 0.4f) const;
    // Light tone: brighter and pulled towards pale yellow.
    Rgba light(float amount = 0.35f) const;
};

} // namespace assetgen
