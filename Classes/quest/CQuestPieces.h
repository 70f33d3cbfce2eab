// The small pieces the quest tab's read-outs and rows are made of: an icon picture and a pixel-font
// number, each placed at once in its parent.
#pragma once

#include "engine/base/Types.h"
#include "widgets/CSpriteFontDapple.h"
#include "widgets/CSpriteFontLabel.h"

namespace engine {
class Node;
}

class CQuestPieces final {
public:
    CQuestPieces() = delete;
    // False when the picture is missing.
    static bool addIcon(engine::Node* parent, const char* frame, engine::Vec2 position);
    // Null when the font is missing.
    static CSpriteFontLabel* addNumber(engine::Node* parent, CSpriteFontDapple::nDappleType type, engine::Vec2 position,
                                       CSpriteFontLabel::nAlignment alignment = CSpriteFontLabel::kAlignLeft);
};
