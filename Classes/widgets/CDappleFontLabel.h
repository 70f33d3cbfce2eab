// The pixel-font label the screens use for numbers, prices and ratios ("9900G", "12/30").
#pragma once

#include <string>

#include "widgets/CSpriteFontDapple.h"
#include "widgets/CSpriteFontLabel.h"

class CDappleFontLabel : public CSpriteFontLabel {
public:
    // A label over a new font of the type; null when the font or its atlas is missing.
    static CSpriteFontLabel* create(const std::string& text, CSpriteFontDapple::nDappleType type);
    virtual bool init(const std::string& text, CSpriteFontDapple::nDappleType type);
    using CSpriteFontLabel::init;

    CDappleFontLabel() = default;
};
