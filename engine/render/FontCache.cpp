#include "engine/render/FontCache.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/SingletonResets.h"

namespace engine {

namespace {

std::unique_ptr<FontCache>& instance() {
    static std::unique_ptr<FontCache> cache;
    return cache;
}

std::vector<FontCache::Family>& families() {
    static std::vector<FontCache::Family> known;
    return known;
}

const FontCache::Family* familyNamed(const std::string& name) {
    for (const FontCache::Family& family : families()) {
        if (family.name == name) return &family;
    }
    return nullptr;
}

bool isFamilyFile(const std::string& path) {
    return std::any_of(families().begin(), families().end(), [&path](const FontCache::Family& family) {
        return std::find(family.files.begin(), family.files.end(), path) != family.files.end();
    });
}

} // namespace

FontCache* FontCache::getInstance() {
    if (!instance()) {
        instance().reset(new FontCache());
        SingletonResets::add(&FontCache::resetInstance);
    }
    return instance().get();
}

// Closes every font handed out so far, so no pointer from fontFor may be used afterwards.
void FontCache::resetInstance() { instance().reset(); }

void FontCache::setFamilies(std::vector<Family> known) { families() = std::move(known); }

const std::string& FontCache::defaultFontName() {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return families().empty() ? none : families().front().name;
}

// Line pictures kept for reuse: about a hundred screens' worth of text.
constexpr size_t kLineImageBudget = 4 << 20;

FontCache::FontCache() : mLineImages(kLineImageBudget) { mReady = TTF_Init() == 0; }

FontCache::~FontCache() {
    for (auto& entry : mFonts) {
        // Failed opens are stored as null and have nothing to close. The rest must be closed
        // before TTF_Quit.
        if (entry.second) TTF_CloseFont(entry.second);
    }
    if (mReady) TTF_Quit();
}

std::string_view FontCache::bytesOf(const std::string& path) {
    // The system's font files are replaced whole by the package manager (a new file renamed over the
    // old one), which leaves a mapping the old file's pages; a font of the game's own may be
    // rewritten in place by a build while the game runs, so it is read.
    if (isFamilyFile(path)) {
        auto mapped = mMapped.find(path);
        if (mapped == mMapped.end()) mapped = mMapped.emplace(path, FileUtils::getInstance()->mapFile(path)).first;
        const MappedFile& file = mapped->second;
        return file.isMapped() ? std::string_view(static_cast<const char*>(file.data()), file.size()) : std::string_view();
    }
    auto read = mRead.find(path);
    if (read == mRead.end()) read = mRead.emplace(path, FileUtils::getInstance()->readFile(path)).first;
    return read->second ? std::string_view(*read->second) : std::string_view();
}

TTF_Font* FontCache::open(const std::string& path, int pixelSize) {
    const std::string_view bytes = bytesOf(path);
    if (bytes.empty()) return nullptr;
    // The bytes stay in mMapped or mRead for as long as any font opened from them.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
}

// The texts are Japanese: a font without hiragana, katakana and kanji would draw empty boxes.
bool FontCache::coversJapanese(const std::string& path) {
    TTF_Font* font = open(path, 12);
    if (!font) return false;
    bool covered = TTF_GlyphIsProvided32(font, 0x3042) && TTF_GlyphIsProvided32(font, 0x30A2) &&
                   TTF_GlyphIsProvided32(font, 0x6F22);
    TTF_CloseFont(font);
    return covered;
}

std::string FontCache::firstCovering(const std::vector<std::string>& files) {
    for (const auto& path : files) {
        if (FileUtils::getInstance()->isFileExist(path) && coversJapanese(path)) return path;
    }
    return "";
}

std::string FontCache::resolve(const std::string& fontName) {
    std::string resource = FileUtils::getInstance()->fullPathForFilename(fontName);
    if (!resource.empty()) return resource;
    if (const Family* family = familyNamed(fontName)) {
        std::string path = firstCovering(family->files);
        if (!path.empty()) return path;
    }
    const Family* fallback = familyNamed(defaultFontName());
    return fallback && fallback->name != fontName ? firstCovering(fallback->files) : "";
}

std::string FontCache::pathFor(const std::string& fontName) {
    auto found = mPaths.find(fontName);
    if (found == mPaths.end()) found = mPaths.emplace(fontName, resolve(fontName)).first;
    return found->second;
}

std::vector<std::string> FontCache::filesFor(const std::string& fontName) {
    const std::string path = pathFor(fontName);
    if (path.empty()) return {};
    std::vector<std::string> files{path};
    for (std::string& file : fallbacksOf(path)) files.push_back(std::move(file));
    return files;
}

std::vector<std::string> FontCache::fallbacksOf(const std::string& path) {
    const Family* home = nullptr;
    for (const Family& family : families()) {
        if (std::find(family.files.begin(), family.files.end(), path) != family.files.end()) home = &family;
    }
    if (!home) home = familyNamed(defaultFontName());
    std::vector<std::string> fallbacks;
    if (!home) return fallbacks;
    for (const std::string& file : home->files) {
        if (file != path && FileUtils::getInstance()->isFileExist(file)) fallbacks.push_back(file);
    }
    return fallbacks;
}

const FontChain& FontCache::chainFor(const std::string& fontName, int pixelSize) {
    const auto key = std::make_pair(fontName, pixelSize);
    auto found = mChains.find(key);
    if (found != mChains.end()) return found->second;
    TTF_Font* primary = fontFor(fontName, pixelSize);
    std::vector<FontChain::Opener> fallbacks;
    if (primary) {
        for (const std::string& file : fallbacksOf(pathFor(fontName))) {
            fallbacks.push_back([this, file, pixelSize] {
                auto opened = mFonts.find({file, pixelSize});
                if (opened == mFonts.end()) opened = mFonts.emplace(std::make_pair(file, pixelSize), open(file, pixelSize)).first;
                return opened->second;
            });
        }
    }
    return mChains.emplace(key, FontChain(primary, std::move(fallbacks))).first->second;
}

TTF_Font* FontCache::fontFor(const std::string& fontName, int pixelSize) {
    if (!mReady || pixelSize <= 0) return nullptr;
    std::string path = pathFor(fontName);
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path, pixelSize);
    auto found = mFonts.find(key);
    if (found != mFonts.end()) return found->second;
    TTF_Font* font = open(path, pixelSize);
    if (!font && fontName != defaultFontName()) {
        // An unreadable file: the name stands for the default font from now on.
        std::string fallback = pathFor(defaultFontName());
        if (!fallback.empty() && fallback != path) {
            mPaths[fontName] = fallback;
            return fontFor(fontName, pixelSize);
        }
    }
    // A font that cannot be opened is remembered as null so it is not tried every frame.
    mFonts.emplace(key, font);
    return font;
}

} // namespace engine
