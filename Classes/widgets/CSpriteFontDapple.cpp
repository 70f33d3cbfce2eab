/*
 * Cuts single glyphs out of one font image. A shared map, built once, turns a UTF-8 character into
 * a grid cell; setType() picks the image, and spriteWithCharacter() joins the two into a rectangle
 * on the image's texture. The map does not depend on the type, only the image and the cell size
 * do.
 */
#include "widgets/CSpriteFontDapple.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace {

constexpr unsigned kColumns = 16;

// The UTF-8 form of a code point below U+10000.
std::string utf8(unsigned codePoint) {
    // For example 0xA9 becomes the bytes C2 A9, and 0x3000 becomes E3 80 80.
    std::string text;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

// The full-width characters of the half-width katakana codes 0xA1 to 0xDF, in code order.
constexpr const char* kKatakanaRow =
    "。「」、・ヲァィゥェォャュョッー"
    "アイウエオカキクケコサシスセソタ"
    "チツテトナニヌネノハヒフヘホマミ"
    "ムメモヤユヨラリルレロワン゛゜";

std::map<std::string, tGridPosition> buildGlyphMap() {
    std::map<std::string, tGridPosition> map;
    const auto place = [&map](const std::string& character, unsigned code) {
        // 'A' is code 65, so it lands in row 4, column 1.
        map[character] = {code / kColumns, code % kColumns};
    };
    for (unsigned code = 0x20; code <= 0x7E; ++code) {
        if (code != '@') place(utf8(code), code);
    }
    place(utf8(0xA9), '@');  // the copyright sign takes the at sign's cell
    place(utf8(0x3000), 0xA0);
    // Each of these characters is three bytes of UTF-8.
    const std::string katakana = kKatakanaRow;
    // The 63 characters fill the codes 0xA1 to 0xDF without a gap: i = 16 is ア, code 0xB1, at row
    // 11, column 1.
    for (unsigned i = 0; i * 3 < katakana.size(); ++i) place(katakana.substr(i * 3, 3), 0xA1 + i);
    return map;
}

} // namespace

CSpriteFontDapple* CSpriteFontDapple::create() { return createWithType(kDappleNormal); }

CSpriteFontDapple* CSpriteFontDapple::createWithType(nDappleType type) {
    return engine::createAutoreleasedWith<CSpriteFontDapple>(&CSpriteFontDapple::initWithType, type);
}

const std::map<std::string, tGridPosition>& CSpriteFontDapple::glyphMap() {
    static const std::map<std::string, tGridPosition> map = buildGlyphMap();
    return map;
}

const char* CSpriteFontDapple::frameNameForType(nDappleType type) {
    switch (type) {
    case kDappleRed: return "font_dapple_red.png";
    case kDappleSmall: return "font_dapple_small.png";
    case kDappleNormal: break;
    }
    return "font_dapple.png";
}

bool CSpriteFontDapple::init() { return initWithType(kDappleNormal); }

bool CSpriteFontDapple::initWithType(nDappleType type) {
    glyphMap();
    return setType(type);
}

bool CSpriteFontDapple::setType(nDappleType type) {
    // A new font already carries kDappleNormal in mType, so the type alone cannot tell whether an
    // image was loaded.
    if (type == mType && mpFontSprite) return true;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameNameForType(type));
    if (!sprite) return false;
    // Changed only once the new sprite exists, so that the image and the cell size, which follows
    // mType, stay matched.
    mpFontSprite.reset(sprite);
    mType = type;
    return true;
}

engine::Sprite* CSpriteFontDapple::spriteWithCharacter(const std::string& character) {
    const auto& map = glyphMap();
    const auto found = map.find(character);
    if (found == map.end() || !mpFontSprite) return nullptr;
    // One texel is one point, so the cell is cut at its size in points.
    const engine::SpriteFrame* frame = mpFontSprite->getSpriteFrame();
    // The font image is itself a region of a texture, so cells are counted from its origin: 'A'
    // lies at an offset of (12, 56) in the normal font and of (9, 44) in the small one.
    const engine::Rect& image = frame->getRect();
    const float width = getCharacterWidth();
    const float height = getCharacterHeight();
    const engine::Rect cell(image.origin.x + static_cast<float>(found->second.column) * width,
                            image.origin.y + static_cast<float>(found->second.row) * height, width, height);
    return engine::Sprite::createWithTexture(frame->getTexture(), cell);
}
