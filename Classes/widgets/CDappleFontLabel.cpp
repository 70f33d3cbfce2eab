/*
 * Makes a new pixel font for the label and leaves the text and its layout to CSpriteFontLabel.
 */
#include "widgets/CDappleFontLabel.h"

CSpriteFontLabel* CDappleFontLabel::create(const std::string& text, CSpriteFontDapple::nDappleType type) {
    using Init = bool (CDappleFontLabel::*)(const std::string&, CSpriteFontDapple::nDappleType);
    // The cast picks the init that takes a type, since the base class's init of the same name is
    // visible too.
    return engine::createAutoreleasedWith<CDappleFontLabel>(static_cast<Init>(&CDappleFontLabel::init), text, type);
}

CSpriteFontLabel* CDappleFontLabel::createLeftAlignedIn(const std::string& text, engine::Node* holder) {
    if (!holder) return nullptr;
    CSpriteFontLabel* label = create(text, CSpriteFontDapple::kDappleNormal);
    if (!label) return nullptr;
    label->setAlignment(CSpriteFontLabel::kAlignLeft);
    holder->addChild(label);
    return label;
}

bool CDappleFontLabel::init(const std::string& text, CSpriteFontDapple::nDappleType type) {
    // A font that could not be made arrives here as null, and the base init then fails.
    return CSpriteFontLabel::init(text, CSpriteFontDapple::createWithType(type));
}
