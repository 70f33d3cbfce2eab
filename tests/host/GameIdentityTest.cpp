#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
    CGameIdentity::install();
    EXPECT_EQ(engine::FileUtils::getDefaults().resourceDirectory, TROMELIA_RESOURCE_DIR);
    EXPECT_EQ(engine::FileUtils::getDefaults().dataFolderName, "tromelia");
    EXPECT_EQ(engine::FontCache::defaultFontName(), CGameIdentity::kRegularFontName);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(320, 480));
}

} // namespace
