/*
 * Checks the sprite font from its character map to the text on the screen: which cell a character
 * has, which texels that cell cuts from a type's image, and where a label puts the sprites.
 * CSpriteFontDapple supplies the map and the cut sprites, and the labels lay them out in cells of
 * equal width. Most expected numbers follow from a cell of 12 by 14.
 */
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CSpriteFontDapple.h"
#include "widgets/CSpriteFontLabel.h"

namespace {

using widget_test::WidgetTest;

class SpriteFontTest : public WidgetTest {
protected:
    static std::vector<float> glyphXs(const CSpriteFontLabel* label) {
        std::vector<float> xs;
        for (const auto& glyph : label->getGlyphSprites()) xs.push_back(glyph->getPosition().x);
        return xs;
    }
};

// Row and column are the high and low half of a character code: % is 0x25, so row 2, column 5. The
// katakana stand where their single-byte JIS X 0201 codes would put them: ア is 0xB1, so row 11,
// column 1. The exception here is ©, which takes the cell of 0x40 in place of @.
TEST_F(SpriteFontTest, TheGlyphMapFollowsTheCharacterCodes) {
    struct Case {
        const char* character;
        unsigned row;
        unsigned column;
    };
    const std::vector<Case> cases{
        {" ", 2, 0},  {"%", 2, 5},  {"/", 2, 15},  {"0", 3, 0},   {"9", 3, 9},   {"A", 4, 1},
        {"G", 4, 7},  {"~", 7, 14}, {"©", 4, 0},   {"　", 10, 0}, {"。", 10, 1}, {"ッ", 10, 15},
        {"ー", 11, 0}, {"ア", 11, 1}, {"タ", 12, 0}, {"ミ", 13, 0}, {"ン", 13, 13}, {"゛", 13, 14},
        {"゜", 13, 15},
    };
    const auto& map = CSpriteFontDapple::glyphMap();
    for (const Case& c : cases) {
        const auto found = map.find(c.character);
        ASSERT_NE(found, map.end()) << c.character;
        EXPECT_EQ(found->second.row, c.row) << c.character;
        EXPECT_EQ(found->second.column, c.column) << c.character;
    }
    // The 95 printable ASCII characters less @ make 94, © makes 95, and the four katakana rows add
    // 64.
    EXPECT_EQ(map.size(), 159u);
    for (const char* none : {"@", "a@", "", "亜", "あ", "\x7f"}) EXPECT_EQ(map.count(none), 0u) << none;
    for (const auto& [character, cell] : map) {
        EXPECT_TRUE(cell.row >= 2 && cell.row <= 13 && cell.row != 8 && cell.row != 9) << character;
        EXPECT_LT(cell.column, 16u) << character;
    }
}

TEST_F(SpriteFontTest, AGlyphIsItsCellCutFromTheTypesImage) {
    struct Case {
        CSpriteFontDapple::nDappleType type;
        engine::Size cell;
    };
    const std::vector<Case> cases{
        {CSpriteFontDapple::kDappleNormal, {12, 14}},
        {CSpriteFontDapple::kDappleRed, {12, 14}},
        // The small numbers: a size of their own, one texel a point, not the full cells scaled.
        {CSpriteFontDapple::kDappleSmall, {9, 11}},
    };
    for (const Case& c : cases) {
        CSpriteFontDapple* font = CSpriteFontDapple::createWithType(c.type);
        ASSERT_NE(font, nullptr);
        // Cells are counted from where the type's frame begins in the texture, not from the
        // texture's own corner.
        const engine::Vec2 image = engine::SpriteFrameCache::getInstance()
                                       ->getSpriteFrameByName(CSpriteFontDapple::frameNameForType(c.type))
                                       ->getRect()
                                       .origin;
        // The code of 5 is 0x35, hence row 3, column 5: in a 12 by 14 type, 60 across and 42 down.
        engine::Sprite* five = font->spriteWithCharacter("5");
        ASSERT_NE(five, nullptr);
        EXPECT_EQ(five->getTextureRect(),
                  engine::Rect(image.x + 5 * c.cell.width, image.y + 3 * c.cell.height, c.cell.width, c.cell.height))
            << c.type;
        EXPECT_EQ(five->getContentSize(), c.cell) << c.type;
        EXPECT_EQ(font->spriteWithCharacter("@"), nullptr);
        EXPECT_FLOAT_EQ(font->getCharacterWidth(), c.cell.width);
        EXPECT_FLOAT_EQ(font->getCharacterHeight(), c.cell.height);
    }
}

TEST_F(SpriteFontTest, SwitchingTypeChangesTheImage) {
    CSpriteFontDapple* font = CSpriteFontDapple::create();
    EXPECT_TRUE(font->setType(CSpriteFontDapple::kDappleRed));
    EXPECT_EQ(font->getType(), CSpriteFontDapple::kDappleRed);
    // 0 is in row 3, so its cell lies 3 × 14 = 42 below the top of the red image, which begins at
    // 196.
    EXPECT_EQ(font->spriteWithCharacter("0")->getTextureRect(), engine::Rect(0, 196 + 42, 12, 14));
}

TEST_F(SpriteFontTest, WithoutItsImageThereIsNoFont) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("font_dapple_red.png");
    EXPECT_EQ(CSpriteFontDapple::createWithType(CSpriteFontDapple::kDappleRed), nullptr);
    EXPECT_EQ(CDappleFontLabel::create("1", CSpriteFontDapple::kDappleRed), nullptr);
    EXPECT_EQ(CSpriteFontLabel::create("1", nullptr), nullptr);
}

// Left-aligned text starts at the middle of the content area and right-aligned text ends there. In
// a width of 100 with a margin of 2, the first left-aligned glyph is centred on 50 + 6 = 56 and
// the next stands 14 further on, at 70.
TEST_F(SpriteFontTest, AlignmentPlacesTheTextOnTheMiddleOfTheContentArea) {
    struct Case {
        CSpriteFontLabel::nAlignment alignment;
        engine::Size size;
        float margin;
        std::vector<float> xs;
    };
    const std::vector<Case> cases{
        {CSpriteFontLabel::kAlignCenter, {}, 0, {-24, -12, 0, 12, 24}},
        {CSpriteFontLabel::kAlignLeft, {}, 0, {6, 18, 30, 42, 54}},
        {CSpriteFontLabel::kAlignRight, {}, 0, {-54, -42, -30, -18, -6}},
        {CSpriteFontLabel::kAlignCenter, {100, 20}, 0, {26, 38, 50, 62, 74}},
        {CSpriteFontLabel::kAlignLeft, {100, 20}, 2, {56, 70, 84, 98, 112}},
        {CSpriteFontLabel::kAlignCenter, {}, 2, {-28, -14, 0, 14, 28}},
    };
    for (const Case& c : cases) {
        CSpriteFontLabel* label = CDappleFontLabel::create("", CSpriteFontDapple::kDappleNormal);
        ASSERT_NE(label, nullptr);
        label->setContentSize(c.size);
        label->setMargin(c.margin);
        label->setAlignment(c.alignment);
        label->setString("12/30");
        EXPECT_EQ(glyphXs(label), c.xs) << c.alignment << " margin " << c.margin;
        for (const auto& glyph : label->getGlyphSprites()) EXPECT_FLOAT_EQ(glyph->getPosition().y, c.size.height / 2);
        // The margin is counted after the last glyph too: with 2 the width is 5 × 14 = 70.
        EXPECT_FLOAT_EQ(label->getWidth(), 5 * (12 + c.margin));
    }
}

TEST_F(SpriteFontTest, CharactersWithoutAGlyphLeaveEmptyCells) {
    CSpriteFontLabel* label = CDappleFontLabel::create("1@2", CSpriteFontDapple::kDappleNormal);
    label->setAlignment(CSpriteFontLabel::kAlignLeft);
    // The cells are centred on 6, 18 and 30, and @ leaves the one at 18 empty.
    EXPECT_EQ(glyphXs(label), (std::vector<float>{6, 30}));
    // The width counts the glyphs drawn, not the cells: 2 × 12 = 24, although the text reaches 36.
    EXPECT_FLOAT_EQ(label->getWidth(), 24.0f);
    // Each byte of a multi-byte character is a cell of its own, and none has a glyph.
    label->setString("1ア2");
    // ア is three bytes in UTF-8, so 2 stands in the fifth cell, at 6 + 4 × 12 = 54, even though
    // the font's map knows ア as one character.
    EXPECT_EQ(glyphXs(label), (std::vector<float>{6, 54}));
    EXPECT_EQ(label->getString(), "1ア2");
}

TEST_F(SpriteFontTest, TheSameTextIsNotLaidOutAgain) {
    CSpriteFontLabel* label = CDappleFontLabel::create("9900G", CSpriteFontDapple::kDappleNormal);
    // A copy that keeps the old sprites alive, so a new sprite cannot turn up at an old address
    // and pass for the same one.
    const std::vector<engine::RefPtr<engine::Sprite>> before = label->getGlyphSprites();
    ASSERT_EQ(before.size(), 5u);
    label->setString("9900G");
    EXPECT_EQ(label->getGlyphSprites(), before);
    label->setString("9901G");
    // The first character is still 9, yet its sprite is new: a changed text is laid out from the
    // start.
    EXPECT_NE(label->getGlyphSprites()[0], before[0]);
    label->setString("");
    EXPECT_TRUE(label->getGlyphSprites().empty());
    EXPECT_FLOAT_EQ(label->getWidth(), 0.0f);
}

TEST_F(SpriteFontTest, GlyphsShareOneBatchAndKeepTheLabelsColour) {
    CSpriteFontLabel* label = CDappleFontLabel::create("12", CSpriteFontDapple::kDappleRed);
    // Opacity and colour are set before the new text, so the sprites made afterwards must take
    // them over from the label.
    label->setOpacity(128);
    label->setColor({10, 20, 30});
    label->setString("345");
    ASSERT_EQ(label->getChildrenCount(), 1u);
    engine::Node* batch = label->getChildren()[0].get();
    ASSERT_EQ(batch->getChildrenCount(), 3u);
    for (const auto& glyph : label->getGlyphSprites()) {
        EXPECT_EQ(glyph->getParent(), batch);
        EXPECT_EQ(glyph->getOpacity(), 128);
        EXPECT_EQ(glyph->getColor(), engine::Color3B(10, 20, 30));
        EXPECT_EQ(glyph->getTextureRect().origin.y, 196 + 42);
    }
}

} // namespace
