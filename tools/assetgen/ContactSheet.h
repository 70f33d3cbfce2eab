// Review pictures: every frame of an atlas drawn enlarged on a neutral ground with its
// name under it, so the whole art can be checked at a glance.
#pragma once

#include "Atlas.h"
#include "GlyphFont.h"

#include <string>

namespace assetgen {

class ContactSheet final {
public:
    static bool write(const Atlas& atlas, const GlyphFont& font, const std::string& path);
};

} // namespace assetgen
