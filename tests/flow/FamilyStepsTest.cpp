// A screen family gives the flow its scenes through its own table: a family the flow was never
// built to know stands behind a step of its own, and the game's families each stand behind
// steps no other family claims.
#include <gtest/gtest.h>

#include <set>

#include "flow/CBaseScene.h"
#include "flow/CSceneFlow.h"
#include "flow/CScreenFamily.h"
#include "flow/CTabBar.h"
#include "root/CGameScreens.h"
#include "support/FlowSteps.h"
#include "support/SceneHarness.h"

namespace {

// A family of this test alone, written as a family's <Family>Screens.cpp is: its step, defined
// beside its row, and its scene.
const CFlowStep kCellarStep("the cellar");

class CellarScene final : public CBaseScene {
public:
    static CellarScene* create() { return engine::createAutoreleased<CellarScene>(); }
};

engine::Scene* makeCellar(unsigned) { return CellarScene::create(); }

const CScreenFamily kCellarFamily{
    .steps = {{&kCellarStep, makeCellar, CSceneFlow::Change::kPush, CSceneFlow::Transition::kMoveInFromBottom, 0.25f}},
    .layouts = {},
    .plainLayouts = {},
};

class FamilyStepsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.launch()); }

    scene_test::SceneHarness game;
};

TEST_F(FamilyStepsTest, AFamilysOwnTableGivesTheFlowASceneTheFlowNeverNamed) {
    EXPECT_FALSE(CSceneFlow::canGo(kCellarStep)) << "the game's families do not stand behind it";
    EXPECT_FALSE(CSceneFlow::go(kCellarStep));

    std::vector<const CScreenFamily*> families = CGameScreens::families();
    families.push_back(&kCellarFamily);
    CSceneFlow::install(CGameScreens::flowTable(families));
    ASSERT_NE(scene_test::openStep<CBaseScene>(game, CTabBar::step(CTabBar::kTabInfo)), nullptr);
    engine::Scene* below = game.runningScene();

    ASSERT_TRUE(CSceneFlow::go(kCellarStep));
    game.run(0.3f);
    EXPECT_NE(dynamic_cast<CellarScene*>(game.runningScene()), nullptr);
    EXPECT_EQ(CSceneFlow::lastStep(), &kCellarStep);
    CSceneFlow::popWindowScene();
    game.step();
    EXPECT_EQ(game.runningScene(), below) << "pushed, as its row says";
    EXPECT_TRUE(CSceneFlow::canGo(CTabBar::step(CTabBar::kTabShop))) << "the game's own steps stay";
}

TEST_F(FamilyStepsTest, EachStepOfTheGameIsClaimedByOneFamilyAndOpensAScene) {
    std::set<const CFlowStep*> claimed;
    for (const CSceneFlow::Step& row : CGameScreens::flowTable()) {
        SCOPED_TRACE(row.step->name());
        EXPECT_TRUE(claimed.insert(row.step).second) << "claimed twice";
        EXPECT_TRUE(CSceneFlow::canGo(*row.step));
    }
    for (int tab = 0; tab < CTabBar::kTabCount; ++tab) {
        EXPECT_EQ(claimed.count(&CTabBar::step(static_cast<CTabBar::nTabKind>(tab))), 1u) << tab;
    }
}

} // namespace
