// A loaded game with the book's tutorial already seen, and the book opened the way the tab bar
// opens it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "book/CBookScene.h"
#include "flow/CSceneFlow.h"
#include "root/CSplashScene.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSplashScene::setupResources();
        ASSERT_TRUE(Savedata()->doLoad());
        WriteUser()->setTutorialFinished(CDatabaseGameParameter::kTutorialItemBook, true);
        WriteUser()->setStoryProgress(3);
    }

    // Found items, as an expedition brings them home.
    static void find(unsigned itemID, unsigned sold = 0) {
        Savedata()->sales().onGetItem(itemID, 1);
        WriteItem()->setTotalSellCount(itemID, sold);
    }

    CBookScene* openBook() {
        return scene_test::openStep<CBookScene>(game, CTabBar::step(CTabBar::kTabBook));
    }

    // Every member of every layout arrived, of the right kind.
    void TearDown() override {
        for (const std::string& error : game.errors()) ADD_FAILURE() << error;
    }

    scene_test::SceneHarness game;
};
