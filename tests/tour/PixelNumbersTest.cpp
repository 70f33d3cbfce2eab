// The pixel-font numbers stay whole at the window's smallest scale (one pixel a design point): on
// every screen the tour reaches, every glyph shown is drawn at least one pixel a texel, so nearest
// sampling drops none of its rows or columns. The small numbers have a font size of their own for
// this instead of the full font scaled down.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "autoplay/CScreenReader.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/SceneHarness.h"
#include "tour/CGameTour.h"
#include "tour/CTourDriver.h"
#include "widgets/CSpriteFontLabel.h"

namespace {

// Every pixel-font label shown below `root`.
void forEachShownLabel(engine::Node* root, const std::function<void(const CSpriteFontLabel&)>& visit) {
    for (const auto& child : root->getChildren()) {
        if (auto* label = dynamic_cast<CSpriteFontLabel*>(child.get()); label && CScreenReader::isShownOnScreen(label)) {
            visit(*label);
        }
        forEachShownLabel(child.get(), visit);
    }
}

TEST(PixelNumbersTest, EveryGlyphOnEveryScreenIsDrawnAtLeastOnePixelATexelAtTheSmallestScale) {
    scene_test::SceneHarness game;
    ASSERT_TRUE(game.launch());
    CTourDriver tour;
    std::set<std::string> seen;
    size_t glyphs = 0;
    for (const auto& stop : CGameTour::stops()) {
        ASSERT_TRUE(stop.reach(tour)) << stop.name;
        SCOPED_TRACE(stop.name);
        forEachShownLabel(engine::Director::getInstance()->getRunningScene(), [&](const CSpriteFontLabel& label) {
            seen.insert(label.getString());
            for (const auto& glyph : label.getGlyphSprites()) {
                const engine::AffineTransform world = glyph->nodeToWorldTransform();
                // One texel is one point of the glyph's cell.
                EXPECT_GE(std::hypot(world.a, world.b), 1.0f - 1e-4f) << "\"" << label.getString() << "\" across";
                EXPECT_GE(std::hypot(world.c, world.d), 1.0f - 1e-4f) << "\"" << label.getString() << "\" down";
                ++glyphs;
            }
        });
    }
    EXPECT_GE(glyphs, 100u) << "the walk found the numbers";
    for (const char* small : {"1/5", "0/10"}) EXPECT_TRUE(seen.count(small)) << small << " was met";
}

} // namespace
