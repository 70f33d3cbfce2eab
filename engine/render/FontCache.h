// TrueType fonts by name and pixel size, each opened once.
//
// A name is first looked up as a resource (FileUtils); the game's two rounded font names stand for
// the M+ fonts installed with the system (the proportional family that covers kana and kanji);
// any other name falls back to the regular one.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

class FontCache final {
public:
    // The game's two font names.
    static constexpr const char* kRegularName = "rounded-mplus-1m-regular.ttf";
    static constexpr const char* kBoldName = "rounded-mplus-1m-bold.ttf";

    static FontCache* getInstance();
    // Closes every font. Tests only.
    static void resetInstance();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at that pixel size, or null when no font file can be opened at all.
    TTF_Font* fontFor(const std::string& fontName, int pixelSize);
    // The file a font name stands for; empty when none is available.
    std::string pathFor(const std::string& fontName);

private:
    FontCache();
    std::string resolve(const std::string& fontName) const;

    bool mReady = false;
    std::map<std::string, std::string> mPaths;
    std::map<std::pair<std::string, int>, TTF_Font*> mFonts;
};

} // namespace engine
