// A loaded game with the info tab opened the way the tab bar opens it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "flow/CSceneFlow.h"
#include "flow/CSplashScene.h"
#include "info/CInfoScene.h"
#include "rules/CSavedataUtility.h"
#include "support/SceneHarness.h"

class InfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSplashScene::setupResources();
        ASSERT_TRUE(Savedata()->doLoad());
    }

    CInfoScene* openInfo() {
        if (!game.runningScene()) {
            engine::Director::getInstance()->runWithScene(engine::Scene::create());
            game.step();
        }
        if (!CSceneFlow::go(CSceneFlow::kStepTabInfo)) return nullptr;
        game.step(2);
        return dynamic_cast<CInfoScene*>(game.runningScene());
    }

    // Every member of every layout arrived, of the right kind.
    void TearDown() override {
        for (const std::string& error : game.errors()) ADD_FAILURE() << error;
    }

    scene_test::SceneHarness game;
};
