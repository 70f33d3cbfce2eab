// The pixel-font label the screens use for numbers, prices and ratios ("9900G", "12/30").
#pragma once

#include <string>

#include "widgets/CSpriteFontDapple.h"
#include "widgets/CSpriteFontLabel.h"

class CDappleFontLabel : public CSpriteFontLabel {
public:
    // A label over a new font of the type; null when the font or its atlas is missing.
    static CSpriteFontLabel* create(const std::string& text, CSpriteFontDapple::nDappleType type);
    // A normal label reading from the left of its holder's origin, added to the holder; null (and
    // nothing added) when the holder is null or the font is missing.
    static CSpriteFontLabel* createLeftAlignedIn(const std::string& text, engine::Node* holder);
    virtual bool init(const std::string& text, CSpriteFontDapple::nDappleType type);
    using CSpriteFontLabel::init;

    CDappleFontLabel() = default;
};
