// The pixel font images hold exactly the glyph grid the sprite font cuts from: 16 columns of
// 12 x 14 cells (9 x 11 for the small numbers), printable ASCII by code with the copyright sign in
// the at sign's cell, and the full-width forms of the JIS X 0201 katakana in rows 10 to 13.
#include "AssetPaths.h"
#include "FramePixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "GlyphFont.h"
#include "engine/base/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

struct Cell {
    unsigned row, column;
};

// One image of the font and the size of its cells.
struct FontImage {
    const char* frame;
    int cellWidth;
    int cellHeight;
};
void PrintTo(const FontImage& image, std::ostream* out) { *out << image.frame; }

// Every character that must show ink, with its cell (the two spaces are mapped but blank).
std::map<std::string, Cell> inkedCells()
{
    std::map<std::string, Cell> cells;
    for (unsigned code = 0x21; code <= 0x7E; ++code) {
        cells[code == '@' ? std::string("©") : std::string(1, static_cast<char>(code))] = Cell{code / 16, code % 16};
    }
    const auto kana = assetgen::GlyphFont::characters("。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
                                     "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
    unsigned code = 0xA1;
    for (const std::string& k : kana) {
        cells[k] = Cell{code / 16, code % 16};
        ++code;
    }
    return cells;
}

// The characters the small numbers show: counts, ratios, times, percentages, "CLEAR", "FEVER!".
std::map<std::string, Cell> smallCells()
{
    std::map<std::string, Cell> cells;
    for (const std::string& character : assetgen::GlyphFont::characters("0123456789/:%!?+-.,()xABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        const auto code = static_cast<unsigned>(character[0]);
        cells[character] = Cell{code / 16, code % 16};
    }
    return cells;
}

class GlyphImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance()->setSearchPaths({asset_test::resourceDir()});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fontAtlas.plist"));
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::resetInstance();
        engine::TextureCache::resetInstance();
        engine::FileUtils::resetInstance();
    }
    static const engine::SpriteFrame& frameNamed(const char* name)
    {
        return *engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

class GlyphGridTest : public ::testing::TestWithParam<FontImage> {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance()->setSearchPaths({asset_test::resourceDir()});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fontAtlas.plist"));
        frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(GetParam().frame);
        ASSERT_NE(frame, nullptr);
        cellWidth = GetParam().cellWidth;
        cellHeight = GetParam().cellHeight;
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::resetInstance();
        engine::TextureCache::resetInstance();
        engine::FileUtils::resetInstance();
    }
    engine::SpriteFrame* frame = nullptr;
    int cellWidth = 0;
    int cellHeight = 0;
};

class FullGlyphGridTest : public GlyphGridTest {};

TEST_P(FullGlyphGridTest, EveryMappedCharacterHasInkAndTheUnmappedRowsAreBlank)
{
    const asset_test::FramePixels pixels(*frame);
    ASSERT_EQ(pixels.width(), 16 * cellWidth);
    ASSERT_EQ(pixels.height(), 14 * cellHeight);
    const auto cells = inkedCells();
    ASSERT_EQ(cells.size() + 2, 159u) << "159 glyphs with the two spaces";
    for (const auto& [character, cell] : cells) {
        EXPECT_TRUE(pixels.hasInk(static_cast<int>(cell.column) * cellWidth, static_cast<int>(cell.row) * cellHeight,
                                  cellWidth, cellHeight))
            << "no ink for " << character;
    }
    for (const unsigned row : {0u, 1u, 8u, 9u}) {
        EXPECT_FALSE(pixels.hasInk(0, static_cast<int>(row) * cellHeight, pixels.width(), cellHeight)) << "row " << row;
    }
    EXPECT_FALSE(pixels.hasInk(0, 2 * cellHeight, cellWidth, cellHeight)) << "the space";
    EXPECT_FALSE(pixels.hasInk(0, 10 * cellHeight, cellWidth, cellHeight)) << "the ideographic space";
}

// Glyphs are cut cell by cell and drawn unfiltered: ink that crossed into a neighbour would show
// as a sliver beside the next character, and half-transparent pixels would blur at 2x and 3x.
TEST_P(GlyphGridTest, GlyphsAreCrispAndStayInsideTheirCells)
{
    const asset_test::FramePixels pixels(*frame);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const auto a = pixels.at(x, y).a;
            ASSERT_TRUE(a == 0 || a == 255) << "alpha " << int(a) << " at " << x << "," << y;
        }
    }
    for (int column = 0; column < 16; ++column) {
        // A one-pixel clear border on the left and right of every cell keeps neighbours apart.
        EXPECT_FALSE(pixels.hasInk(column * cellWidth, 0, 1, pixels.height())) << "column " << column;
    }
}

const FontImage kFull{"font_dapple.png", 12, 14};
const FontImage kRed{"font_dapple_red.png", 12, 14};
const FontImage kSmall{"font_dapple_small.png", 9, 11};

INSTANTIATE_TEST_SUITE_P(EveryImage, GlyphGridTest, ::testing::Values(kFull, kRed, kSmall));
INSTANTIATE_TEST_SUITE_P(BothColours, FullGlyphGridTest, ::testing::Values(kFull, kRed));

// The small numbers are read at the window's smallest scale, one texel a pixel: each character
// they show has ink, and no two of them are the same picture.
TEST_F(GlyphImageTest, TheSmallNumbersHaveEveryCharacterTheyShowEachItsOwnPicture)
{
    const asset_test::FramePixels pixels(frameNamed(kSmall.frame));
    ASSERT_EQ(pixels.width(), 16 * kSmall.cellWidth);
    ASSERT_EQ(pixels.height(), 14 * kSmall.cellHeight);
    std::map<std::vector<uint32_t>, std::string> pictures;
    for (const auto& [character, cell] : smallCells()) {
        const int left = static_cast<int>(cell.column) * kSmall.cellWidth;
        const int top = static_cast<int>(cell.row) * kSmall.cellHeight;
        EXPECT_TRUE(pixels.hasInk(left, top, kSmall.cellWidth, kSmall.cellHeight)) << "no ink for " << character;
        // The light strokes inside the dark rim are what tell one character from another.
        std::vector<uint32_t> picture;
        for (int y = top; y < top + kSmall.cellHeight; ++y) {
            for (int x = left; x < left + kSmall.cellWidth; ++x) {
                const auto p = pixels.at(x, y);
                picture.push_back(p.a == 0 ? 0 : (uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b) + 1);
            }
        }
        const auto [seen, added] = pictures.emplace(picture, character);
        EXPECT_TRUE(added) << character << " looks like " << seen->second;
    }
}

TEST(GlyphColoursTest, TheRedVariantIsRedAndThePlainOneIsNot)
{
    engine::FileUtils::getInstance()->setSearchPaths({asset_test::resourceDir()});
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fontAtlas.plist"));
    const auto redness = [](const char* name) {
        const asset_test::FramePixels pixels(*engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
        long red = 0, green = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                if (pixels.at(x, y).a != 0) {
                    red += pixels.at(x, y).r;
                    green += pixels.at(x, y).g;
                }
            }
        }
        return static_cast<double>(red) / static_cast<double>(green);
    };
    EXPECT_GT(redness("font_dapple_red.png"), 1.6);
    EXPECT_LT(redness("font_dapple.png"), 1.3);
    engine::SpriteFrameCache::resetInstance();
    engine::TextureCache::resetInstance();
    engine::FileUtils::resetInstance();
}

} // namespace
