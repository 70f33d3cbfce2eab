#include "host/CGameIdentity.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/FontCache.h"

namespace {

// The M+ fonts of the system: M+ 1 is proportional with full kana and kanji; M+ 2 has the same
// coverage. Neither has every mark the game's texts use (【】, ♪, ～): those come from Noto Sans CJK JP
// (face 0 of the collection), a plain gothic of the same build with a bold of its own.
constexpr const char* kSystemFontDir = "/usr/share/fonts/opentype/mplus/";
constexpr const char* kFallbackFontDir = "/usr/share/fonts/opentype/noto/";

std::string systemFont(const char* file) { return std::string(kSystemFontDir) + file; }
std::string fallbackFont(const char* file) { return std::string(kFallbackFontDir) + file; }

std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty path, which makes resourceDirectoryFor pass over the
    // installed folder.
    return error ? std::filesystem::path() : executable;
}

} // namespace

std::string CGameIdentity::resourceDirectoryFor(const std::filesystem::path& executable) {
    const char* named = std::getenv(kResourcesVariable);
    // A variable set to nothing counts as unset. A named folder is taken as it is, without looking
    // for the marker file.
    if (named && *named) return named;
    std::error_code error;
    const std::filesystem::path installed = executable.parent_path() / TROMELIA_RESOURCES_FROM_EXECUTABLE;
    // With an empty executable path the candidate would be relative to the current directory,
    // hence the first test. The error argument keeps exists from throwing.
    if (!executable.empty() && std::filesystem::exists(installed / kResourceMarker, error)) {
        return installed.lexically_normal().string();
    }
    return TROMELIA_RESOURCE_DIR;
}

void CGameIdentity::install() {
    engine::Log::setProgramName(kProgramName);
    engine::FileUtils::setDefaults({resourceDirectoryFor(runningExecutable()), kDataFolderName});
    engine::FontCache::setFamilies({
        {kRegularFontName,
         {systemFont("Mplus1-Regular.otf"), systemFont("Mplus2-Regular.otf"), fallbackFont("NotoSansCJK-Regular.ttc")}},
        {kBoldFontName, {systemFont("Mplus1-Bold.otf"), systemFont("Mplus2-Bold.otf"), fallbackFont("NotoSansCJK-Bold.ttc")}},
    });
    engine::Director::getInstance()->setDesignResolutionSize(kDesignSize);
}
