#include "widgets/CDappleFontLabel.h"

CSpriteFontLabel* CDappleFontLabel::create(const std::string& text, CSpriteFontDapple::nDappleType type) {
    using Init = bool (CDappleFontLabel::*)(const std::string&, CSpriteFontDapple::nDappleType);
    return engine::createAutoreleasedWith<CDappleFontLabel>(static_cast<Init>(&CDappleFontLabel::init), text, type);
}

bool CDappleFontLabel::init(const std::string& text, CSpriteFontDapple::nDappleType type) {
    return CSpriteFontLabel::init(text, CSpriteFontDapple::createWithType(type));
}
