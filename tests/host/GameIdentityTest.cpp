/*
 * Checks how the game names itself to the engine and where it looks for its resources. Installing
 * writes process-wide defaults that the tests read back through the engine, while the choice of
 * folder for an executable is asked directly, with a temporary prefix laid out like an
 * installation.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../base/TempDirectory.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/render/FontCache.h"
#include "host/CGameIdentity.h"

namespace {

TEST(GameIdentity, TellsTheEngineTheGamesNamesAndTheResourcesTheEnvironmentNames) {
    ::setenv(CGameIdentity::kResourcesVariable, "/srv/somewhere/Resources", 1);
    CGameIdentity::install();
    EXPECT_EQ(engine::FileUtils::getDefaults().resourceDirectory, "/srv/somewhere/Resources");
    ::unsetenv(CGameIdentity::kResourcesVariable);
    // A second install reads the environment again and overwrites the first result, so the build's
    // folder returns once the variable is gone.
    CGameIdentity::install();
    EXPECT_EQ(engine::FileUtils::getDefaults().resourceDirectory, TROMELIA_RESOURCE_DIR);
    EXPECT_EQ(engine::FileUtils::getDefaults().dataFolderName, "tromelia");
    EXPECT_EQ(engine::FontCache::defaultFontName(), CGameIdentity::kRegularFontName);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(320, 480));
}

TEST(GameIdentity, AnInstalledGameReadsTheResourcesInstalledBesideItsExecutable) {
    testing_support::TempDirectory prefix;
    ASSERT_FALSE(prefix.path().empty());
    const std::filesystem::path executable = prefix.file("bin/tromelia");
    std::filesystem::create_directories(prefix.file("bin"));
    std::filesystem::create_directories(prefix.file("share/tromelia"));
    // The folder exists by now but lacks the marker file, so the build's folder is still chosen.
    EXPECT_EQ(CGameIdentity::resourceDirectoryFor(executable), TROMELIA_RESOURCE_DIR) << "no resources there yet";
    std::ofstream(prefix.file("share/tromelia/") + CGameIdentity::kResourceMarker) << "<plist/>";
    EXPECT_EQ(CGameIdentity::resourceDirectoryFor(executable), prefix.file("share/tromelia"));
    // With no executable path there is nothing to look beside, and the build's folder is used.
    EXPECT_EQ(CGameIdentity::resourceDirectoryFor(""), TROMELIA_RESOURCE_DIR);
}

} // namespace
