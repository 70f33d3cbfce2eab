// The common list row: where its picture, title and detail go, and how a selected row looks.
#include "WidgetTest.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "widgets/CShopTableViewCell.h"

namespace {

class ShopTableViewCellTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The frames are registered before the cell is made from them: the background's 320 by 44
        // is the content size expected of the row, and the icon's width of 24 enters the text
        // offset.
        addFrame("table_cell.png", 320, 44);
        addFrame("icon_box.png", 24, 20);
        cell = CShopTableViewCell::create();
        ASSERT_NE(cell, nullptr);
        scene->addChild(cell);
    }
    CShopTableViewCell* cell = nullptr;
};

TEST_F(ShopTableViewCellTest, TheTitleMovesRightOfAPictureAndUpForADetailLine) {
    struct Case {
        const char* picture;
        const char* detail;
        engine::Vec2 title;
        engine::Vec2 detailAt;
    };
    // A 24-point picture pushes the texts to 10 + 24 + 7 + 10 = 51.
    for (const Case& c : {Case{nullptr, "", {10, 22}, {0, 0}}, Case{"icon_box.png", "", {51, 22}, {0, 0}},
                          Case{"icon_box.png", "詳しく", {51, 30}, {53, 10}}, Case{nullptr, "詳しく", {10, 30}, {12, 10}}}) {
        SCOPED_TRACE(std::string(c.picture ? c.picture : "no picture") + " / " + c.detail);
        CShopTableViewCell* row = CShopTableViewCell::create();
        ASSERT_NE(row, nullptr);
        // A null picture means that setImage is not called at all.
        if (c.picture) row->setImage(c.picture);
        row->setString("薬草");
        row->setDetailString(c.detail);
        row->layoutContents();
        // Heights follow from the row's 44 points: a lone title sits at 22, the middle, while a
        // detail line sends it up to 30 and takes 10 itself. The detail starts two points further
        // right than the title, at 51 + 2 = 53 or 10 + 2 = 12.
        EXPECT_EQ(row->getTitleLabel()->getPosition(), c.title);
        // Without a detail the {0, 0} in the table is only a filler and is not compared.
        if (*c.detail) {
            EXPECT_EQ(row->getDetailLabel()->getPosition(), c.detailAt);
        }
        if (c.picture) {
            EXPECT_EQ(row->getImage()->getPosition(), engine::Vec2(10, 22));
        }
    }
}

TEST_F(ShopTableViewCellTest, ASelectedRowIsBlueWithWhiteTextAndAnAnimatedOneTintsOverAQuarterSecond) {
    EXPECT_EQ(cell->getContentSize(), engine::Size(320, 44));
    EXPECT_EQ(cell->getBackground()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(cell->getTitleLabel()->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(cell->getDetailLabel()->getColor(), engine::Color3B(100, 100, 100));

    cell->setSelected(true, false);
    EXPECT_EQ(cell->getBackground()->getColor(), engine::Color3B(80, 80, 255));
    EXPECT_EQ(cell->getTitleLabel()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(cell->getDetailLabel()->getColor(), engine::Color3B(255, 255, 255));

    cell->setSelected(false, true);
    step(6);
    const engine::Color3B midway = cell->getBackground()->getColor();
    // Red goes from 80 back to 255 and so shows the tint under way; blue is 255 in both colours
    // and would prove nothing.
    EXPECT_GT(midway.r, 80);
    EXPECT_LT(midway.r, 255);
    run(0.25f);
    EXPECT_EQ(cell->getBackground()->getColor(), engine::Color3B(255, 255, 255));
}

} // namespace
