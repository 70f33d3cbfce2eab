// TrueType fonts by name and pixel size, each opened once.
//
// A name is first looked up as a resource (FileUtils); then, when the game named it as a family, as
// the first of that family's system files that covers kana and kanji (the texts are Japanese); any
// other name falls back to the default family, the first the game named. The family's other files
// that exist follow it in the name's chain (see FontChain), so a glyph the first lacks comes from
// the next; a resource font is followed by the default family's files.
//
// Each file is taken into memory once and every size of it is opened from there: the font engine
// loads glyphs as a text needs them, and from a file that is a seek and a read each time. The
// families' system files are mapped, so that only the pages of the glyphs used are ever read (the
// fallback's file is 20 MB, of which a few marks are drawn); a font of the game's own is read whole.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/MappedFile.h"
#include "engine/render/FontChain.h"
#include "engine/render/LineImageCache.h"

namespace engine {

class FontCache final {
public:
    // A font name the game's labels and layouts use, and the files that may stand for it, best first.
    struct Family {
        std::string name;
        std::vector<std::string> files;
    };
    // Set by the game at start; kept across resetInstance(). The first family is the default.
    static void setFamilies(std::vector<Family> families);
    // The first family's name: labels and buttons made without a font use it. Empty when none was set.
    static const std::string& defaultFontName();

    static FontCache* getInstance();
    // Closes every font. Tests only.
    static void resetInstance();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at that pixel size, or null when no font file can be opened at all.
    TTF_Font* fontFor(const std::string& fontName, int pixelSize);
    // That font, then the ones a glyph it lacks is taken from; empty when none can be opened.
    const FontChain& chainFor(const std::string& fontName, int pixelSize);
    // The file a font name stands for; empty when none is available.
    std::string pathFor(const std::string& fontName);
    // Every file a font name's text may be drawn from: that one, then those a glyph it lacks is
    // taken from; empty when none is available.
    std::vector<std::string> filesFor(const std::string& fontName);
    // Lines drawn in the fonts of this cache, kept for the next label that shows them.
    LineImageCache& lineImages() { return mLineImages; }

private:
    FontCache();
    std::string resolve(const std::string& fontName);
    std::string firstCovering(const std::vector<std::string>& files);
    bool coversJapanese(const std::string& path);
    // The files after `path` in its chain.
    std::vector<std::string> fallbacksOf(const std::string& path);
    // The file's bytes, kept for as long as the cache; empty when it cannot be read.
    std::string_view bytesOf(const std::string& path);
    // Null when the file cannot be read or is no font.
    TTF_Font* open(const std::string& path, int pixelSize);

    bool mReady = false;
    std::map<std::string, std::string> mPaths;
    // A file that could not be mapped or read is kept empty, so it is not tried again.
    std::map<std::string, MappedFile> mMapped;
    std::map<std::string, std::optional<std::string>> mRead;
    std::map<std::pair<std::string, int>, TTF_Font*> mFonts;
    std::map<std::pair<std::string, int>, FontChain> mChains;
    LineImageCache mLineImages;
};

} // namespace engine
