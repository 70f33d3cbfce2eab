/*
 * Builds the game's texture atlases from the text sources under art/. run() makes an empty atlas
 * for each key, reads the palettes, fills the atlases with sprites, walking figures, font grids
 * and painted scenery, and only then writes files. The steps share the atlases, the world palette,
 * the figure parts, the figures and the fonts, so their order matters: palettes before anything
 * coloured, parts before figures, figures before the backdrops that show two of them. A step that
 * fails returns false, and run() stops there.
 */
#include "ArtGenerator.h"

#include "DesktopIcon.h"

#include "Backdrops.h"
#include "ContactSheet.h"
#include "DungeonPictures.h"
#include "InterfaceScenery.h"
#include "PixelSprites.h"
#include "ShopScenery.h"

#include <cstdio>
#include <set>
#include <utility>

namespace assetgen {

namespace {

// Atlas keys of the sources and the file names the game loads.
const std::map<std::string, std::string> kAtlasFiles = {
    {"bg", "bgAtlas"}, {"icon", "iconAtlas"}, {"shop", "shopAtlas"}, {"font", "fontAtlas"}};

} // namespace

// Throws std::out_of_range for an unknown key, so a key read from a source file must be checked
// first, as loadSprites() does. The atlases exist only once run() has made them.
Atlas& ArtGenerator::atlas(const std::string& key)
{
    return mAtlases.at(key);
}

// Eight figures share a sheet, four across and two down, each taking three columns of steps and
// four rows of facings. Number 14 facing up at step 1 is figure 5 of sheet 2, row 7 - 4 - 3 = 0,
// column 3 + 1 = 4: chara_02_0_4.png. Numbers start at 1; 0 would wrap around.
std::string ArtGenerator::figureFrameName(unsigned number, Facing facing, bool right, unsigned k)
{
    const unsigned sheet = (number - 1) / 8 + 1;
    const unsigned figure = (number - 1) % 8;
    // Down, left, right, up count as 0 to 3. The flag matters only for the sideways facing.
    const unsigned d = facing == Facing::Down ? 0 : facing == Facing::Up ? 3 : right ? 2 : 1;
    const unsigned row = 7 - 4 * (figure / 4) - d;
    const unsigned column = 3 * (figure % 4) + k;
    char name[40];
    std::snprintf(name, sizeof name, "chara_%02u_%u_%u.png", sheet, row, column);
    return name;
}

// The whole file is parsed before the first sprite is added. If a later sprite names an unknown
// atlas or is refused, those before it stay in their atlases, so the caller has to give up, as
// run() does.
bool ArtGenerator::loadSprites(const std::string& path, const std::map<std::string, Palette>& palettes)
{
    const auto blocks = TextBlocks::load(path);
    if (!blocks) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<NamedCanvas> sprites;
    if (!PixelSprites::loadAll(*blocks, path, palettes, sprites)) {
        return false;
    }
    for (const NamedCanvas& sprite : sprites) {
        if (!mAtlases.contains(sprite.atlas)) {
            std::fprintf(stderr, "%s: %s names no atlas \"%s\"\n", path.c_str(), sprite.name.c_str(),
                         sprite.atlas.c_str());
            return false;
        }
        if (!atlas(sprite.atlas).add(sprite.name, sprite.canvas)) {
            return false;
        }
    }
    return true;
}

// Goes through the cast file twice, colours first, so that a figure may use a colour set further
// down.
bool ArtGenerator::loadFigures(const std::string& partsPath, const std::string& castPath)
{
    const auto partBlocks = TextBlocks::load(partsPath);
    const auto castBlocks = TextBlocks::load(castPath);
    if (!partBlocks || !castBlocks) {
        std::fprintf(stderr, "assetgen: cannot read %s or %s\n", partsPath.c_str(), castPath.c_str());
        return false;
    }
    if (!mParts.load(*partBlocks, partsPath)) {
        return false;
    }
    std::map<std::string, Rgba> colours;
    for (const TextBlock& block : *castBlocks) {
        // Blocks with another header are passed over silently in both passes; a figure lost that
        // way shows in the count at the end.
        if (block.header.empty() || block.header[0] != "colours") {
            continue;
        }
        for (const std::string& line : block.body) {
            const auto words = TextBlocks::splitWords(line);
            // A wrong number of words and an unreadable colour both end up as nullopt and share
            // one message, which gives the line of the block's header.
            const auto colour = words.size() == 2 ? Rgba::fromHex(words[1]) : std::nullopt;
            if (!colour) {
                std::fprintf(stderr, "%s:%d: expected \"<name> #rrggbb\" in colours\n", castPath.c_str(), block.line);
                return false;
            }
            // A name given twice keeps the later colour.
            colours[words[0]] = *colour;
        }
    }
    // One figure a line; a run of lines without a blank between them is one block.
    std::vector<TextBlock> lines;
    for (const TextBlock& block : *castBlocks) {
        if (block.header.empty() || block.header[0] != "figure") {
            continue;
        }
        lines.push_back(TextBlock{block.header, {}, block.line});
        for (std::size_t i = 0; i < block.body.size(); ++i) {
            lines.push_back(TextBlock{TextBlocks::splitWords(block.body[i]), {}, block.line + static_cast<int>(i) + 1});
        }
    }
    std::set<unsigned> seen;
    for (const TextBlock& block : lines) {
        // Needed for the body lines, whose first word has not been looked at so far.
        if (block.header.empty() || block.header[0] != "figure") {
            std::fprintf(stderr, "%s:%d: expected a figure line\n", castPath.c_str(), block.line);
            return false;
        }
        auto figure = Figure::fromBlock(block, castPath, mParts, colours);
        if (!figure) {
            return false;
        }
        // The range is tested before the insertion, so the set holds valid numbers only. That is
        // why its size alone proves below that every number from 1 to kFigureCount is there
        // exactly once.
        if (figure->number() < 1 || figure->number() > kFigureCount || !seen.insert(figure->number()).second) {
            std::fprintf(stderr, "%s:%d: figure number %u is out of range or repeated\n", castPath.c_str(),
                         block.line, figure->number());
            return false;
        }
        mFigures.push_back(std::move(*figure));
    }
    if (seen.size() != kFigureCount) {
        std::fprintf(stderr, "%s: %zu figures, expected %u\n", castPath.c_str(), seen.size(), kFigureCount);
        return false;
    }
    return true;
}

// Twelve frames a figure: three steps in four facings. The right-facing ones are the left-facing
// ones mirrored, named by Facing::Left with the flag set.
bool ArtGenerator::addFigureFrames()
{
    Atlas& shop = atlas("shop");
    for (const Figure& figure : mFigures) {
        for (unsigned k = 0; k < 3; ++k) {
            const int frame = static_cast<int>(k);
            const Canvas left = figure.frame(mParts, Facing::Left, frame);
            if (!shop.add(figureFrameName(figure.number(), Facing::Down, false, k),
                          figure.frame(mParts, Facing::Down, frame)) ||
                !shop.add(figureFrameName(figure.number(), Facing::Up, false, k),
                          figure.frame(mParts, Facing::Up, frame)) ||
                !shop.add(figureFrameName(figure.number(), Facing::Left, false, k), left) ||
                !shop.add(figureFrameName(figure.number(), Facing::Left, true, k), left.mirrored())) {
                return false;
            }
        }
    }
    return true;
}

bool ArtGenerator::addFonts(const std::string& fullPath, const std::string& smallPath)
{
    // Pairs of pointers, so that the loop loads into the members themselves and not into copies.
    for (auto [font, path] : {std::pair{&mFont, &fullPath}, std::pair{&mSmallFont, &smallPath}}) {
        const auto blocks = TextBlocks::load(*path);
        if (!blocks) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", path->c_str());
            return false;
        }
        if (!font->load(*blocks, *path)) {
            return false;
        }
    }
    // Cream-white numbers for everything, a warm red for costs and damage; both with a dark rim
    // so they read on the floor, the sky and the parchment alike.
    const GlyphFont::Colours plain{mWorld.colour('W'), mWorld.colour('H').light(0.3f), mWorld.colour('o')};
    const GlyphFont::Colours red{mWorld.colour('e'), mWorld.colour('c'), mWorld.colour('a').shade(0.5f)};
    Canvas plainGrid;
    Canvas redGrid;
    Canvas smallGrid;
    // The chain runs from left to right, so each grid is drawn before it is added, and the first
    // failure ends it. The small numbers exist only in the plain colours.
    return mFont.renderGrid(plain, plainGrid) && mFont.renderGrid(red, redGrid) &&
           mSmallFont.renderGrid(plain, smallGrid) && atlas("font").add("font_dapple.png", plainGrid) &&
           atlas("font").add("font_dapple_red.png", redGrid) && atlas("font").add("font_dapple_small.png", smallGrid);
}

// The game looks frames up by name in one cache filled from several atlases, so a name may occur
// only once among them all.
bool ArtGenerator::checkUnique() const
{
    std::set<std::string> names;
    for (const auto& [key, a] : mAtlases) {
        for (const auto& [name, canvas] : a.frames()) {
            if (!names.insert(name).second) {
                std::fprintf(stderr, "assetgen: frame %s is in two atlases\n", name.c_str());
                return false;
            }
        }
    }
    return true;
}

bool ArtGenerator::run(const std::string& sourceDirectory, const std::string& outputDirectory,
                       const std::string& sheetDirectory)
{
    // Neither the atlases nor the figures are emptied first, and emplace leaves an existing key as
    // it is, so each run needs a fresh generator.
    for (const auto& [key, file] : kAtlasFiles) {
        mAtlases.emplace(key, Atlas(file));
    }
    const std::string art = sourceDirectory + "/art";
    const auto paletteBlocks = TextBlocks::load(art + "/palette.pix");
    std::map<std::string, Palette> palettes;
    if (!paletteBlocks || !Palette::loadAll(*paletteBlocks, art + "/palette.pix", palettes) ||
        !palettes.contains("world")) {
        std::fprintf(stderr, "assetgen: %s/palette.pix must define the world palette\n", art.c_str());
        return false;
    }
    mWorld = palettes.at("world");
    for (const char* file : {"/tiles.pix", "/icons.pix", "/items.pix"}) {
        if (!loadSprites(art + file, palettes)) {
            return false;
        }
    }
    if (!loadFigures(art + "/figures/parts.pix", art + "/figures/cast.txt") || !addFigureFrames() ||
        !addFonts(art + "/font.pix", art + "/font_small.pix")) {
        return false;
    }
    const Figure* lady = nullptr;
    const Figure* butler = nullptr;
    // loadFigures() has made sure that every number in its range is present, so both are found as
    // long as their numbers lie within it. The pointers lead into mFigures, which must not grow
    // while they are in use.
    for (const Figure& f : mFigures) {
        lady = f.number() == kLadyNumber ? &f : lady;
        butler = f.number() == kButlerNumber ? &f : butler;
    }
    // The check for unique names comes last because the painters are handed atlases to add to as
    // well.
    if (!ShopScenery::paint(mWorld, atlas("shop")) || !InterfaceScenery::paint(mWorld, atlas("icon"), atlas("bg")) ||
        !DungeonPictures::paint(mWorld, atlas("icon")) ||
        !Backdrops::paint(mWorld, lady->frame(mParts, Facing::Down, 1), butler->frame(mParts, Facing::Down, 1),
                          atlas("bg"), atlas("icon")) ||
        !checkUnique()) {
        return false;
    }
    // The first output of the run: a failure in any step above leaves the output directory
    // untouched.
    if (!DesktopIcon::write(atlas("icon"), outputDirectory)) {
        return false;
    }
    for (const auto& [key, a] : mAtlases) {
        if (!a.write(outputDirectory)) {
            return false;
        }
        // An empty sheet directory means no contact sheets. A failure here leaves the atlases
        // already written on disk.
        if (!sheetDirectory.empty() && !ContactSheet::write(a, mFont, sheetDirectory + "/" + a.baseName() + "_sheet.png")) {
            return false;
        }
    }
    return true;
}

} // namespace assetgen
