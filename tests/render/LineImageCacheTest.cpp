/*
 * Checks a cache of drawn text lines by surface pointer and entry count: the same font, text and
 * colour must give back the same surface, and a budget in bytes decides how many stay. Fonts come
 * from the shared FontCache, but each test makes its own caches, so counts start at zero.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/LineImageCache.h"

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};

class LineImageCacheTest : public render_test::RenderTest {
protected:
    const engine::FontChain& font(int pixels) {
        return engine::FontCache::getInstance()->chainFor("rounded-mplus-1m-regular.ttf", pixels);
    }
};

TEST_F(LineImageCacheTest, ALineIsDrawnOncePerFontColourAndText) {
    engine::LineImageCache cache(1 << 20);
    ASSERT_FALSE(font(16).empty());
    SDL_Surface* shop = cache.image(font(16), "お店", kWhite);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(cache.image(font(16), "お店", kWhite), shop);
    EXPECT_EQ(cache.size(), 1u);
    // Each row changes one part of the key: the size, the text, then the colour. With the first
    // line that makes four entries.
    for (auto [pixels, text, color] : {std::tuple{24, "お店", kWhite}, {16, "お店!", kWhite}, {16, "お店", kRed}}) {
        EXPECT_NE(cache.image(font(pixels), text, color), shop) << pixels << text;
    }
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(cache.image(font(16), "", kWhite), nullptr);
}

TEST_F(LineImageCacheTest, TheLeastRecentlyUsedGoOnceTheBudgetIsPassed) {
    engine::LineImageCache probe(1 << 20);
    SDL_Surface* one = probe.image(font(16), "一番目", kWhite);
    ASSERT_NE(one, nullptr);
    // Room for about two such lines.
    engine::LineImageCache cache(static_cast<size_t>(one->pitch * one->h) * 5 / 2);
    SDL_Surface* first = cache.image(font(16), "一番目", kWhite);
    cache.image(font(16), "二番目", kWhite);
    // This hit also marks the first line as recently used, which leaves the second as the next to
    // go.
    EXPECT_EQ(cache.image(font(16), "一番目", kWhite), first);
    cache.image(font(16), "三番目", kWhite);
    EXPECT_EQ(cache.size(), 2u);
    // The second was the one used longest ago; the first, used again, stayed.
    EXPECT_EQ(cache.image(font(16), "一番目", kWhite), first);
    EXPECT_EQ(cache.size(), 2u);

    engine::LineImageCache tiny(1);
    // A line larger than the whole budget is still returned and kept until the next one replaces
    // it.
    EXPECT_NE(tiny.image(font(16), "大きな一行", kWhite), nullptr);
    EXPECT_NE(tiny.image(font(16), "次の一行", kWhite), nullptr);
    EXPECT_EQ(tiny.size(), 1u);
}

} // namespace
