/*
 * Creates icons and pixel-font numbers and attaches them to a parent. On failure the parent is
 * left unchanged, and the caller learns of it from false or null.
 */
#include "quest/CQuestPieces.h"

#include "engine/render/Sprite.h"
#include "widgets/CDappleFontLabel.h"

bool CQuestPieces::addIcon(engine::Node* parent, const char* frame, engine::Vec2 position) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
    if (!icon) return false;
    icon->setPosition(position);
    parent->addChild(icon);
    return true;
}

CSpriteFontLabel* CQuestPieces::addNumber(engine::Node* parent, CSpriteFontDapple::nDappleType type,
                                          engine::Vec2 position, CSpriteFontLabel::nAlignment alignment) {
    CSpriteFontLabel* label = CDappleFontLabel::create("", type);
    if (!label) return nullptr;
    label->setAlignment(alignment);
    label->setPosition(position);
    parent->addChild(label);
    // The label already belongs to the parent; the pointer is returned for later text changes.
    return label;
}
