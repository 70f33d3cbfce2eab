/*
 * Checks the progress bar and the status bar by building them, setting values and reading back
 * what their parts show. The progress bar cases make a lone bar and look at its base, its fill and
 * its text. The status bar cases get the whole bar from its layout in a fixture, write to the user
 * and shop records, call an update method, and then read the labels and the gauge. The order
 * write, update, read has to stay, since the labels are compared right after the update. The last
 * case feeds the layout reader a faulty text and expects no bar at all.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "engine/render/LabelTTF.h"
#include "root/CLayoutRegistry.h"
#include "rules/CFloorRules.h"
#include "rules/CSavedataUtility.h"
#include "support/RecordWriter.h"
#include "support/ScreenRects.h"
#include "widgets/CProgressBar.h"
#include "widgets/CSpriteFont.h"
#include "widgets/CSpriteFontDapple.h"
#include "widgets/CStatusBar.h"

namespace {

using widget_test::WidgetTest;

using HudTest = WidgetTest;

TEST_F(HudTest, AProgressBarIsEightPointsHighAndStartsEightyEightWide) {
    CProgressBar* bar = CProgressBar::create();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getWidth(), 88.0f);
    EXPECT_EQ(bar->getBase()->getPreferredSize(), engine::Size(88, 8));
    EXPECT_EQ(bar->getBase()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(bar->getBase()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(bar->getBar()->getParent(), bar->getBase());
    EXPECT_EQ(bar->getBar()->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FALSE(bar->getBar()->isVisible());
    EXPECT_EQ(bar->getText()->getParent(), bar->getBase());
    // Half of the starting size 88 by 8 gives 44 and 4.
    EXPECT_EQ(bar->getText()->getPosition(), engine::Vec2(44, 4)) << "in the middle of the bar's height";
    EXPECT_FLOAT_EQ(bar->getText()->getScale(), 1.0f) << "the small numbers, drawn a pixel a point";
    EXPECT_FLOAT_EQ(bar->getText()->getFont()->getCharacterWidth(), CSpriteFontDapple::kSmallCharacterWidth);

    // A new width must resize the base and also move the text to the new middle, 40 / 2 = 20,
    // while the height stays at 8.
    bar->setWidth(40);
    EXPECT_EQ(bar->getBase()->getPreferredSize(), engine::Size(40, 8));
    EXPECT_EQ(bar->getText()->getPosition(), engine::Vec2(20, 4));
}

// Each row uses a bar 80 wide, so the fill is rate times 80 with a floor of 5 for any rate above
// zero. 0.005 would give 0.4 and is raised to 5, and 0.0625 gives exactly 5, the point where the
// floor and the proportion meet. The stored rate stays 0.005: the stub changes only what is drawn.
TEST_F(HudTest, TheRateIsClampedAndASmallRateShowsAStub) {
    struct Case {
        float rate;
        float stored;
        bool shown;
        float barWidth;
    };
    // Not-a-number compares false with everything, so a clamp built from plain comparisons can let
    // it through; its row expects it to be stored as 0 with the fill hidden.
    const std::vector<Case> cases{
        {0.5f, 0.5f, true, 40},     {1.5f, 1.0f, true, 80},       {1.0f, 1.0f, true, 80},
        {0.005f, 0.005f, true, 5},  {0.0625f, 0.0625f, true, 5},  {0.0f, 0.0f, false, 0},
        {-0.2f, 0.0f, false, 0},    {std::numeric_limits<float>::quiet_NaN(), 0.0f, false, 0},
    };
    for (const Case& c : cases) {
        // A fresh bar for each row keeps the fill of one rate from hiding a mistake in the next.
        CProgressBar* bar = CProgressBar::create();
        bar->setWidth(80);
        bar->setProgressRate(c.rate);
        EXPECT_FLOAT_EQ(bar->getProgressRate(), c.stored) << c.rate;
        EXPECT_EQ(bar->getBar()->isVisible(), c.shown) << c.rate;
        // A hidden fill has no width worth checking, so the 0 in those rows is never compared.
        if (c.shown) {
            EXPECT_EQ(bar->getBar()->getPreferredSize(), engine::Size(c.barWidth, 8)) << c.rate;
        }
    }
}

// The rate is set first, at the starting width of 88, where the fill would be 22. After the change
// it must be 200 * 0.25 = 50, so setWidth has to work the fill out again from the stored rate.
TEST_F(HudTest, ANewWidthKeepsTheRate) {
    CProgressBar* bar = CProgressBar::create();
    bar->setProgressRate(0.25f);
    bar->setWidth(200);
    EXPECT_EQ(bar->getBar()->getPreferredSize(), engine::Size(50, 8));
}

TEST_F(HudTest, ColoursTextAndOpacityReachTheParts) {
    CProgressBar* bar = CProgressBar::create();
    bar->setBaseColor({0, 0, 0});
    bar->setBarColor({255, 220, 150});
    bar->setString("42%");
    bar->setOpacity(100);
    EXPECT_EQ(bar->getBase()->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(bar->getBar()->getColor(), engine::Color3B(255, 220, 150));
    EXPECT_EQ(bar->getText()->getString(), "42%");
    EXPECT_EQ(bar->getBase()->getOpacity(), 100);
    EXPECT_EQ(bar->getBar()->getOpacity(), 100);
    // "42%" makes three glyph sprites. The count is asserted because the next line reads the first
    // one, and the opacity has to get as far as the glyphs themselves.
    ASSERT_EQ(bar->getText()->getGlyphSprites().size(), 3u);
    EXPECT_EQ(bar->getText()->getGlyphSprites()[0]->getOpacity(), 100);
}

class StatusBarTest : public WidgetTest {
protected:
    // The base set-up runs first because the scene is used here. A fatal failure in SetUp keeps
    // the test body from running, so the cases below use status without checking it for null.
    void SetUp() override {
        WidgetTest::SetUp();
        status = CStatusBar::createFromLayout();
        ASSERT_NE(status, nullptr) << engine::LayoutReader::lastError();
        scene->addChild(status);
    }
    CStatusBar* status = nullptr;
};

TEST_F(StatusBarTest, TheLayoutHangsFromTheTopWithItsLabelsAndGauge) {
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(status->getPosition(), engine::Vec2(0, 480));
    ASSERT_NE(status->getNameLabel(), nullptr);
    ASSERT_NE(status->getGrowLevelLabel(), nullptr);
    ASSERT_NE(status->getMoneyLabel(), nullptr);
    ASSERT_NE(status->getGemLabel(), nullptr);
    ASSERT_NE(status->getFeverBar(), nullptr);
    // No update method has been called by the test yet, so these strings are what the bar holds
    // straight after creation.
    EXPECT_EQ(status->getMoneyLabel()->getString(), "12345678");
    EXPECT_EQ(status->getMoneyLabel()->getAlignment(), CSpriteFontLabel::kAlignLeft);
    EXPECT_EQ(status->getGemLabel()->getString(), "999");
    EXPECT_EQ(status->getGemLabel()->getAlignment(), CSpriteFontLabel::kAlignLeft);
    EXPECT_FLOAT_EQ(status->getFeverBar()->getWidth(), 80.0f);
    EXPECT_EQ(status->getFeverBar()->getBase()->getColor(), engine::Color3B(78, 48, 31));
    EXPECT_EQ(status->getFeverBar()->getBar()->getColor(), engine::Color3B(196, 108, 24));
    // Everything it shows lies on the screen's top strip.
    for (const auto* node : std::vector<const engine::Node*>{status->getMoneyLabel(), status->getGemLabel(),
                                                              status->getFeverBar(), status->getNameLabel()}) {
        // Only each node's own origin is measured, taken to world coordinates through its parents.
        // It must lie strictly within the top 60 points of a screen 480 high.
        const engine::Vec2 at = node->convertToWorldSpace({0, 0});
        EXPECT_GT(at.y, 420.0f);
        EXPECT_LT(at.y, 480.0f);
    }
}

TEST_F(StatusBarTest, TheMoneyLosesItsUnitFromTenMillion) {
    // "9999999G" and "10000000" are both eight characters long, so dropping the unit at ten
    // million keeps the text from growing to nine.
    const std::vector<std::pair<unsigned, std::string>> cases{
        {0, "0G"}, {9900, "9900G"}, {9999999, "9999999G"}, {10000000, "10000000"}, {99999999, "99999999"}};
    for (const auto& [money, shown] : cases) {
        WriteUser()->setMoney(money);
        status->updateMoney();
        EXPECT_EQ(status->getMoneyLabel()->getString(), shown);
    }
}

TEST_F(StatusBarTest, NameGemsAndLevelComeFromTheRecords) {
    WriteUser()->setName("トロメリア");
    WriteUser()->setGem(12);
    WriteShop()->setGrowLevel(7);
    // The name and the gems come from the user record and the level from the shop record; one
    // updateAll has to bring all three to the labels.
    status->updateAll();
    EXPECT_EQ(status->getNameLabel()->getString(), "トロメリア");
    EXPECT_EQ(status->getGemLabel()->getString(), "12");
    EXPECT_EQ(status->getGrowLevelLabel()->getString(), "王国発展度 7");
}

// The longest shop name the naming allows and a two-digit level share the top line without
// touching each other or leaving the screen.
TEST_F(StatusBarTest, TheLongestNameAndLevelShareTheTopLine) {
    const engine::Rect screen(0, 0, 320, 480);
    // Each name is twelve characters long: a mixed Japanese one, one of full-width W and one of
    // plain W, so the line is tried with different glyph widths.
    for (const char* name : {"まんぷく堂まんぷく堂まん", "ＷＷＷＷＷＷＷＷＷＷＷＷ", "WWWWWWWWWWWW"}) {
        WriteUser()->setName(name);
        WriteShop()->setGrowLevel(99);
        status->updateAll();
        // The rectangles are taken after updateAll, since a label's extent depends on the string
        // it holds.
        const engine::Rect shopName = testing_support::screenRect(status->getNameLabel());
        const engine::Rect level = testing_support::screenRect(status->getGrowLevelLabel());
        EXPECT_TRUE(testing_support::liesInside(shopName, screen)) << name;
        EXPECT_TRUE(testing_support::liesInside(level, screen)) << name;
        EXPECT_TRUE(testing_support::apart(shopName, level)) << name;
    }
}

TEST_F(StatusBarTest, TheFeverGaugeShowsThePointsAndThenTheRushRunningOut) {
    struct Case {
        unsigned points;
        float feverTime;
        std::string text;
        bool barShown;
        float barWidth;
    };
    // The full rush time is read from the floor rules rather than written here, so the half and
    // full rows hold for whatever length the rules give.
    const float fullRush = Savedata()->floor().getFeverTimeMax();
    // Below 1000 points the text is the percentage cut down, not rounded: 999 is 99.9 percent and
    // reads "99%", with a fill of 0.999 * 80 = 79.92. Five points read "0%" yet show the stub of
    // 5. From 1000 the text is "FEVER!" and the fill follows the remaining time, so half the rush
    // gives 40.
    const std::vector<Case> cases{
        {0, 0, "0%", false, 0},
        {5, 0, "0%", true, 5},
        {530, 0, "53%", true, 42.4f},
        {590, 0, "59%", true, 47.2f},
        {999, 0, "99%", true, 79.92f},
        {1000, 0, "FEVER!", false, 0},
        {1000, fullRush / 2, "FEVER!", true, 40},
        {1000, fullRush, "FEVER!", true, 80},
    };
    // The same status bar serves all rows, so each update must also undo the row before: the row
    // with 1000 points and no time has to hide the fill that 999 points left showing.
    for (const Case& c : cases) {
        WriteShop()->setFeverPoint(c.points);
        WriteShop()->setFeverTime(c.feverTime);
        status->updateFever();
        CProgressBar* gauge = status->getFeverBar();
        EXPECT_EQ(gauge->getText()->getString(), c.text) << c.points;
        EXPECT_EQ(gauge->getBar()->isVisible(), c.barShown) << c.points;
        if (c.barShown) {
            // Widths such as 42.4 have no exact float value, hence the tolerance.
            EXPECT_NEAR(gauge->getBar()->getPreferredSize().width, c.barWidth, 1e-3) << c.points;
        }
    }
}

TEST_F(StatusBarTest, ALayoutWithAMemberOfTheWrongKindMakesNoBar) {
    // The layout text goes straight to the reader here, so the loaders are registered first for
    // the custom class name to be known.
    CLayoutRegistry::registerLoaders();
    auto* partial = engine::LayoutReader::readFromString(R"({"layout": 1, "root": {
        "type": "Layer", "customClass": "CStatusBar", "children": [
          {"type": "Node", "memberName": "mpMoneyNode"},
          {"type": "Sprite", "memberName": "mpName"}
        ]}})");
    EXPECT_EQ(partial, nullptr);
    // Exactly one error is expected: the plain Node for mpMoneyNode raises none, only the Sprite
    // for mpName does. The assert also guards the index in the next line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"memberName\" mpName is of the wrong kind for CStatusBar"), std::string::npos) << errors[0];
}

} // namespace
