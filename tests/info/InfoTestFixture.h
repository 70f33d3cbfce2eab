// A loaded game with the info tab opened the way the tab bar opens it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "flow/CSceneFlow.h"
#include "info/CInfoScene.h"
#include "root/CSplashScene.h"
#include "rules/CSavedataUtility.h"
#include "support/FlowSteps.h"
#include "support/SceneHarness.h"

class InfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSplashScene::setupResources();
        ASSERT_TRUE(Savedata()->doLoad());
    }

    CInfoScene* openInfo() {
        return scene_test::openStep<CInfoScene>(game, CTabBar::step(CTabBar::kTabInfo));
    }

    // Every member of every layout arrived, of the right kind.
    void TearDown() override {
        for (const std::string& error : game.errors()) ADD_FAILURE() << error;
    }

    scene_test::SceneHarness game;
};
