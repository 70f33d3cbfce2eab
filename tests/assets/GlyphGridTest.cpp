// The pixel font images hold exactly the glyph grid the sprite font cuts from: 16 columns of
// 12 x 14 cells, printable ASCII by code with the copyright sign in the at sign's cell, and the
// full-width forms of the JIS X 0201 katakana in rows 10 to 13.
#include "AssetPaths.h"
#include "FramePixels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GlyphFont.h"
#include "engine/base/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kCellWidth = 12;
constexpr int kCellHeight = 14;

struct Cell {
    unsigned row, column;
};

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

class GlyphGridTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance()->setSearchPaths({asset_test::resourceDir()});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fontAtlas.plist"));
        frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(GetParam());
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::resetInstance();
        engine::TextureCache::resetInstance();
        engine::FileUtils::resetInstance();
    }
    engine::SpriteFrame* frame = nullptr;
};

TEST_P(GlyphGridTest, EveryMappedCharacterHasInkAndTheUnmappedRowsAreBlank)
{
    const asset_test::FramePixels pixels(*frame);
    ASSERT_EQ(pixels.width(), 16 * kCellWidth);
    ASSERT_EQ(pixels.height(), 14 * kCellHeight);
    const auto cells = inkedCells();
    ASSERT_EQ(cells.size() + 2, 159u) << "159 glyphs with the two spaces";
    for (const auto& [character, cell] : cells) {
        EXPECT_TRUE(pixels.hasInk(static_cast<int>(cell.column) * kCellWidth, static_cast<int>(cell.row) * kCellHeight,
                                  kCellWidth, kCellHeight))
            << "no ink for " << character;
    }
    for (const unsigned row : {0u, 1u, 8u, 9u}) {
        EXPECT_FALSE(pixels.hasInk(0, static_cast<int>(row) * kCellHeight, pixels.width(), kCellHeight)) << "row " << row;
    }
    EXPECT_FALSE(pixels.hasInk(0, 2 * kCellHeight, kCellWidth, kCellHeight)) << "the space";
    EXPECT_FALSE(pixels.hasInk(0, 10 * kCellHeight, kCellWidth, kCellHeight)) << "the ideographic space";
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
        EXPECT_FALSE(pixels.hasInk(column * kCellWidth, 0, 1, pixels.height())) << "column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(BothColours, GlyphGridTest, ::testing::Values("font_dapple.png", "font_dapple_red.png"));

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
