/*
 * Checks how a text label measures, wraps and draws. Most tests read the label's size or its lines
 * straight after creating or changing it, since neither needs a renderer; pixels come into being
 * when a label is visited at a given scale. The texture and its raster scale stay on the label
 * between draws, so the order of draws and changes matters in the last test. The font tests go
 * through the shared FontCache, which the labels' font names also refer to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace {

using engine::LabelTTF;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

constexpr const char* kRegular = "rounded-mplus-1m-regular.ttf";
constexpr const char* kBold = "rounded-mplus-1m-bold.ttf";

class LabelTest : public render_test::RenderTest {
protected:
    // Each call makes a new renderer, so a texture that is still the same after two calls was kept
    // by the label and not by the renderer.
    void draw(LabelTTF* label, float scale) {
        engine::HeadlessRenderer renderer;
        renderer.setContentScale(scale);
        label->visit(renderer, engine::AffineTransform::identity());
    }
};

TEST_F(LabelTest, TheGameFontNamesFindJapaneseFontsAndOthersFallBack) {
    auto* fonts = engine::FontCache::getInstance();
    std::string regular = fonts->pathFor(kRegular);
    std::string bold = fonts->pathFor(kBold);
    ASSERT_FALSE(regular.empty());
    EXPECT_NE(regular, bold);
    // An unknown name gives the regular font's path, not an empty one.
    EXPECT_EQ(fonts->pathFor("no-such-font.ttf"), regular);
    TTF_Font* font = fonts->fontFor(kRegular, 16);
    ASSERT_NE(font, nullptr);
    // The same pointer for the same name and size means the font was opened once and is shared.
    EXPECT_EQ(fonts->fontFor(kRegular, 16), font);
    for (uint32_t codePoint : {0x3042u, 0x30A2u, 0x8FD4u, 0x6E08u}) {  // あ ア 返 済
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, codePoint)) << std::hex << codePoint;
    }
}

// Empties the font's file after it was opened at 16, then opens it at 20 and draws from both,
// which works only if the bytes of the first read are kept.
TEST_F(LabelTest, AFontIsReadOnceAndDrawsOnWhenItsFileChanges) {
    auto* fonts = engine::FontCache::getInstance();
    std::filesystem::copy_file(fonts->pathFor(kRegular), path("copied.otf"));
    TTF_Font* font = fonts->fontFor("copied.otf", 16);
    ASSERT_NE(font, nullptr);
    writeText("copied.otf", "");
    // Glyphs the font has not loaded yet, and a size it was not opened at.
    for (TTF_Font* opened : {font, fonts->fontFor("copied.otf", 20)}) {
        ASSERT_NE(opened, nullptr);
        // A chain of this one font has no fallback, so a glyph it can't load can't come from
        // another font.
        const engine::FontChain alone({opened});
        EXPECT_GT(engine::TextLayout::lineWidth(alone, "繁盛する道具屋"), 0);
        // The surface belongs to the line cache, so the test doesn't free it.
        SDL_Surface* drawn = fonts->lineImages().image(alone, "遠征から帰還", SDL_Color{255, 255, 255, 255});
        ASSERT_NE(drawn, nullptr);
        const auto* pixels = static_cast<const uint8_t*>(drawn->pixels);
        EXPECT_NE(std::count_if(pixels, pixels + drawn->pitch * drawn->h, [](uint8_t byte) { return byte != 0; }), 0);
    }
}

TEST_F(LabelTest, SizeIsKnownWithoutDrawingAndGrowsWithTheText) {
    LabelTTF* label = LabelTTF::create("返済額", kRegular, 16);
    ASSERT_NE(label, nullptr);
    Size small = label->getContentSize();
    // Three full-width characters at 16 come to about 48, so 30 is a loose lower bound that leaves
    // the font some freedom.
    EXPECT_GT(small.width, 30);
    EXPECT_GE(small.height, 16);
    // Measuring must not rasterise: there is no texture until the first draw.
    EXPECT_EQ(label->getTexture(), nullptr);
    label->setString("返済額: 12345G");
    EXPECT_GT(label->getContentSize().width, small.width);
    EXPECT_EQ(label->getContentSize().height, small.height);
    label->setFontSize(32);
    // Doubling the font size should about double the height; 1.8 leaves room for rounded font
    // metrics.
    EXPECT_GT(label->getContentSize().height, small.height * 1.8f);
    label->setString("");
    // Empty text takes no room at all, not even the height of one line.
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST_F(LabelTest, LineBreaksStackLines) {
    LabelTTF* one = LabelTTF::create("いち", kRegular, 16);
    LabelTTF* two = LabelTTF::create("いち\nに", kRegular, 16);
    EXPECT_EQ(two->getLines().size(), 2u);
    EXPECT_GT(two->getContentSize().height, one->getContentSize().height * 1.5f);
    // The width is that of the widest line, here the first, so the shorter second line adds
    // nothing.
    EXPECT_FLOAT_EQ(two->getContentSize().width, one->getContentSize().width);
}

TEST_F(LabelTest, DimensionsWrapJapaneseAndKeepClosingMarksOnTheLineBefore) {
    const std::string text = "お嬢様、今日もお店を開けましょう。お客様がお待ちですぞ。";
    // A height of 0 leaves the height open while 100 fixes the width. About six characters of 16
    // fit on a line, so these 28 need at least five lines.
    LabelTTF* label = LabelTTF::create(text, kRegular, 16, {100, 0}, TextHAlignment::kLeft);
    EXPECT_EQ(label->getContentSize().width, 100);
    const auto& lines = label->getLines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        joined += line;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the mark.
        EXPECT_NE(line.rfind("。", 0), 0u) << line;
        EXPECT_NE(line.rfind("、", 0), 0u) << line;
    }
    // Breaking neither drops nor adds a character.
    EXPECT_EQ(joined, text);
    LabelTTF* boxed = LabelTTF::create(text, kRegular, 16, {100, 40}, TextHAlignment::kLeft, TextVAlignment::kCenter);
    // With both dimensions given, the box is the size, even though the wrapped text is taller than
    // 40.
    EXPECT_EQ(boxed->getContentSize(), Size(100, 40));
}

TEST_F(LabelTest, LatinTextWrapsAfterSpaces) {
    LabelTTF* label = LabelTTF::create("shop open today", kRegular, 16, {70, 0}, TextHAlignment::kLeft);
    const auto& lines = label->getLines();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_NE(line.front(), ' ') << line;
    // The space at a break stays at the end of the line before it, so the next line starts with a
    // letter.
    EXPECT_EQ(lines[0].back(), ' ');
}

TEST_F(LabelTest, RasterisesAtTheRendererScaleAndAgainWhenItChanges) {
    LabelTTF* label = LabelTTF::create("お店", kRegular, 16);
    draw(label, 1);
    ASSERT_NE(label->getTexture(), nullptr);
    int wideAtOne = label->getTexture()->getPixelsWide();
    EXPECT_NEAR(wideAtOne, label->getContentSize().width, 1);
    draw(label, 2);
    EXPECT_EQ(label->getRasterScale(), 2);
    // Twice the scale gives twice the pixels while the content size stays in design units. The
    // margin of 3 absorbs the rounding of glyph sizes at each scale.
    EXPECT_NEAR(label->getTexture()->getPixelsWide(), 2 * wideAtOne, 3);
    EXPECT_NEAR(label->getTexture()->getPixelsHigh(), 2 * label->getContentSize().height, 3);

    // A colour is a tint of the same pixels; a new text needs new ones.
    engine::Texture* pixels = label->getTexture();
    label->setColor({255, 0, 0});
    draw(label, 2);
    EXPECT_EQ(label->getTexture(), pixels);
    label->setString("お店です");
    draw(label, 2);
    EXPECT_NE(label->getTexture(), pixels);
}

} // namespace
