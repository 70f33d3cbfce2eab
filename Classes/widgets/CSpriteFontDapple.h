// The game's pixel font, cut from the font atlas: 12 x 14 point cells in a grid of 16 columns, the
// cell of a character looked up in a glyph map shared by every font object of the process.
//
// The small numbers (counts under icons, gauge labels, the poster's targets, times) have a size of
// their own rather than the full font scaled down, which would drop rows and columns of pixels at
// the window's smallest scale: 9 x 11 cells in the same grid, drawn one pixel a point, holding the
// digits, the capitals and the marks numbers come with (other characters are blank).
//
// The grid follows the character codes: printable ASCII at row code / 16, column code % 16 (the at
// sign's cell holds the copyright sign, so the at sign has no glyph), and the full-width forms of
// the half-width katakana block at the rows of their half-width codes, with the ideographic space
// in the first cell of row 10.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "widgets/CSpriteFont.h"

struct tGridPosition {
    unsigned row;
    unsigned column;
};

class CSpriteFontDapple : public CSpriteFont {
public:
    enum nDappleType {
        kDappleNormal = 0,
        kDappleRed = 1,
        kDappleSmall = 2,
    };

    static constexpr float kCharacterWidth = 12.0f;
    static constexpr float kCharacterHeight = 14.0f;
    static constexpr float kSmallCharacterWidth = 9.0f;
    static constexpr float kSmallCharacterHeight = 11.0f;

    // The normal colours.
    static CSpriteFontDapple* create();
    // Null when the type's image is not in the frame cache.
    static CSpriteFontDapple* createWithType(nDappleType type);

    bool init() override;
    bool initWithType(nDappleType type);
    // Switches to the type's image; false, keeping the old image, when it is not in the frame cache.
    bool setType(nDappleType type);
    nDappleType getType() const { return mType; }

    engine::Sprite* spriteWithCharacter(const std::string& character) override;
    float getCharacterWidth() const override { return mType == kDappleSmall ? kSmallCharacterWidth : kCharacterWidth; }
    float getCharacterHeight() const override {
        return mType == kDappleSmall ? kSmallCharacterHeight : kCharacterHeight;
    }

    // The process-wide map from one-character UTF-8 strings to their cells, built on first use.
    static const std::map<std::string, tGridPosition>& glyphMap();
    // The frame name of each type's image.
    static const char* frameNameForType(nDappleType type);

    CSpriteFontDapple() = default;

private:
    engine::RefPtr<engine::Sprite> mpFontSprite;
    nDappleType mType = kDappleNormal;
};
