#include "host/CGameIdentity.h"

#include <cstdlib>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/render/FontCache.h"

namespace {

// The M+ fonts of the system: M+ 1 is proportional with full kana and kanji; M+ 2 has the same
// coverage.
constexpr const char* kSystemFontDir = "/usr/share/fonts/opentype/mplus/";

std::string systemFont(const char* file) { return std::string(kSystemFontDir) + file; }

} // namespace

void CGameIdentity::install() {
    const char* resources = std::getenv(kResourcesVariable);
    engine::FileUtils::setDefaults({resources && *resources ? resources : TROMELIA_RESOURCE_DIR, kDataFolderName});
    engine::FontCache::setFamilies({
        {kRegularFontName, {systemFont("Mplus1-Regular.otf"), systemFont("Mplus2-Regular.otf")}},
        {kBoldFontName, {systemFont("Mplus1-Bold.otf"), systemFont("Mplus2-Bold.otf")}},
    });
    engine::Director::getInstance()->setDesignResolutionSize(kDesignSize);
}
