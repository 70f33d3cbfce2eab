// How well a pixel-font label reads on what lies under it, measured on two software-rendered
// pictures of the same scene, one with the label and one without: the pixels that differ are the
// label's, the second picture gives the background under each. The glyphs' dark rim only helps
// where the fill fails, so the measure is taken on the fill: every changed pixel clearly brighter
// than the darkest ink of the label.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SoftwareRenderer.h"

namespace testing_support {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double luminance(const engine::Color4B& c) {
    const auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The luminance contrast ratio, 1 (none) to 21 (black on white).
inline double ratio(const engine::Color4B& a, const engine::Color4B& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of each fill pixel of the label against the background under it, within the
// picture rectangle [x0, x1) x [y0, y1) (image rows from the top).
inline std::vector<double> fillContrasts(const engine::SoftwareRenderer& with, const engine::SoftwareRenderer& without,
                                         int x0, int y0, int x1, int y1) {
    struct Ink {
        engine::Color4B text, under;
    };
    std::vector<Ink> inks;
    double darkest = 1.0, brightest = 0.0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color4B text = with.getPixel(x, y);
            const engine::Color4B under = without.getPixel(x, y);
            if (text == under) continue;
            inks.push_back({text, under});
            darkest = std::min(darkest, luminance(text));
            brightest = std::max(brightest, luminance(text));
        }
    }
    std::vector<double> contrasts;
    const double rimLimit = darkest + 0.25 * (brightest - darkest);
    for (const Ink& ink : inks) {
        if (luminance(ink.text) > rimLimit) contrasts.push_back(ratio(ink.text, ink.under));
    }
    return contrasts;
}

// The share of the values at or above `least`; 0 for none.
inline double shareAtLeast(const std::vector<double>& values, double least) {
    if (values.empty()) return 0.0;
    const auto n = std::count_if(values.begin(), values.end(), [least](double v) { return v >= least; });
    return static_cast<double>(n) / static_cast<double>(values.size());
}

} // namespace testing_support
