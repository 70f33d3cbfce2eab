// Builds the four atlases the splash loads (backgrounds, icons, shop, font) from the sources in
// assets/art, the desktop icon, and optionally a contact sheet of each atlas for review.
#pragma once

#include "Atlas.h"
#include "Figure.h"
#include "FigureParts.h"
#include "GlyphFont.h"
#include "Palette.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

class ArtGenerator final {
public:
    static constexpr unsigned kFigureCount = 48;
    static constexpr unsigned kLadyNumber = 38;
    static constexpr unsigned kButlerNumber = 45;

    // sheetDirectory may be empty (no contact sheets). False (with a message) on any error.
    bool run(const std::string& sourceDirectory, const std::string& outputDirectory,
             const std::string& sheetDirectory);

    // "chara_SS_R_C.png" for figure n (1-based), a facing and walk frame k.
    static std::string figureFrameName(unsigned number, Facing facing, bool right, unsigned k);

private:
    Palette mWorld;
    GlyphFont mFont;
    GlyphFont mSmallFont{GlyphFont::kSmallSize};
    FigureParts mParts;
    std::vector<Figure> mFigures;
    std::map<std::string, Atlas> mAtlases;

    bool loadSprites(const std::string& path, const std::map<std::string, Palette>& palettes);
    bool loadFigures(const std::string& partsPath, const std::string& castPath);
    bool addFigureFrames();
    bool addFonts(const std::string& fullPath, const std::string& smallPath);
    bool checkUnique() const;
    Atlas& atlas(const std::string& key);
};

} // namespace assetgen
