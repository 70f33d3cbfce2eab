// A bitmap font: turns one character into a sprite showing its glyph. Every glyph has the same
// cell size, so a label can lay out a string without measuring it.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Sprite;
}

class CSpriteFont : public engine::Ref {
public:
    virtual bool init() = 0;
    // A new autoreleased sprite of the glyph, or null when the font has none for the character.
    virtual engine::Sprite* spriteWithCharacter(const std::string& character) = 0;
    virtual float getCharacterWidth() const = 0;
    virtual float getCharacterHeight() const = 0;
};
