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
// coverage.
constexpr const char* kSystemFontDir = "/usr/share/fonts/opentype/mplus/";

std::string systemFont(const char* file) { return std::string(kSystemFontDir) + file; }

std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

} // namespace

std::string CGameIdentity::resourceDirectoryFor(const std::filesystem::path& executable) {
    const char* named = std::getenv(kResourcesVariable);
    if (named && *named) return named;
    std::error_code error;
    const std::filesystem::path installed = executable.parent_path() / TROMELIA_RESOURCES_FROM_EXECUTABLE;
    if (!executable.empty() && std::filesystem::exists(installed / kResourceMarker, error)) {
        return installed.lexically_normal().string();
    }
    return TROMELIA_RESOURCE_DIR;
}

void CGameIdentity::install() {
    engine::Log::setProgramName(kProgramName);
    engine::FileUtils::setDefaults({resourceDirectoryFor(runningExecutable()), kDataFolderName});
    engine::FontCache::setFamilies({
        {kRegularFontName, {systemFont("Mplus1-Regular.otf"), systemFont("Mplus2-Regular.otf")}},
        {kBoldFontName, {systemFont("Mplus1-Bold.otf"), systemFont("Mplus2-Bold.otf")}},
    });
    engine::Director::getInstance()->setDesignResolutionSize(kDesignSize);
}
