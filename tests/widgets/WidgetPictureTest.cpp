// Draws every widget with the game's own art at 2x through the software renderer and keeps the
// pictures in the build tree (widget_review/) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/render/FontCache.h"
#include "engine/render/SceneCapture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "flow/CBaseScene.h"
#include "rules/CFloorRules.h"
#include "support/RecordWriter.h"
#include "widgets/CProgressBar.h"
#include "widgets/CStatusBar.h"
#include "widgets/CDappleFontLabel.h"
#include "sound/CShopSound.h"
#include "rules/CSavedataUtility.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/CTalkWindow.h"
#include "WidgetTest.h"
#include "../support/TextContrast.h"

namespace {

using widget_test::resetAll;

// Picture pixels per design point. The renderer and each conversion from points to pixels must use
// the same value, or the colour checks look at the wrong place.
constexpr float kScale = 2.0f;

// Builds on gtest's plain fixture rather than on WidgetTest, because that one registers plain
// pictures under the names the real art uses. The reset has to come before the atlases are loaded,
// as it starts every cache again.
class WidgetPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        auto* frames = engine::SpriteFrameCache::getInstance();
        for (const char* atlas : {"bgAtlas.plist", "iconAtlas.plist", "shopAtlas.plist", "fontAtlas.plist"}) {
            // A fatal failure in SetUp makes gtest skip the test's body, so the tests can count on
            // the frames being there.
            ASSERT_TRUE(frames->addSpriteFramesWithFile(atlas)) << atlas;
        }
        // Without smoothing, the art's pixels keep their exact colours when drawn at 2x, which the
        // comparisons of single pixels rely on.
        for (const char* texture : {"shopAtlas.png", "iconAtlas.png", "fontAtlas.png"}) {
            engine::TextureCache::getInstance()->addImage(texture)->setAliasTexParameters();
        }
        director = engine::Director::getInstance();
        scene = CBaseScene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(142, 170, 120, 255)));
        director->runWithScene(scene);
        step(1);
        std::filesystem::create_directories(kReviewDir);
    }
    void TearDown() override { resetAll(); }

    // Time moves only by these fixed steps, never by the clock, so step(20) is a third of a second
    // on a fast and a slow machine alike.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) director->step(1.0f / 60);
    }
    // Goes through the touch dispatcher instead of calling a handler, so the node must really be
    // reachable at its middle. Both halves of the touch use the same id and the same point.
    void tap(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        director->getTouchDispatcher()->touchBegan(1, at);
        director->getTouchDispatcher()->touchEnded(1, at);
        step(1);
    }
    // Saves the picture and hands back the renderer so that a test can look at its pixels.
    std::unique_ptr<engine::SoftwareRenderer> picture(const std::string& name) {
        // Each picture gets a renderer of its own, so two of them can be held and compared. No
        // time passes in here: the scene is drawn as the last step left it. The checks are EXPECT
        // because gtest's fatal ones cannot stand in a function that returns a value.
        auto renderer = std::make_unique<engine::SoftwareRenderer>(director->getWinSize(), kScale);
        EXPECT_TRUE(renderer->isValid());
        renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
        director->drawScene(*renderer);
        renderer->endFrame();
        EXPECT_TRUE(renderer->savePNG(kReviewDir + "/" + name + ".png")) << name;
        return renderer;
    }
    // A pixel of the picture at a design point (origin lower left).
    static engine::Color4B pixelAt(const engine::SoftwareRenderer& renderer, engine::Vec2 at) {
        // Picture rows count down from the top, so y is turned over against the design height of
        // 480: the point (300, 470) is pixel (600, 20). A y of 0 would land on row 960, one past
        // the last, so points must lie above it.
        return renderer.getPixel(int(at.x * kScale), int((480 - at.y) * kScale));
    }
    void addWalkers() {
        // One walker each going up, down, right and left, and a last one whose start and goal are
        // equal, so it stands facing down. The order matters: the test of the status bars takes
        // the scene's last child to be the standing one.
        const struct {
            unsigned n;
            engine::Vec2 from;
            engine::Vec2 to;
        } walkers[] = {{38, {60, 60}, {60, 200}}, {45, {120, 140}, {120, 20}}, {1, {170, 90}, {300, 90}},
                       {9, {240, 110}, {20, 110}}, {48, {280, 40}, {280, 40}}};
        for (const auto& walker : walkers) {
            CCharacter* character = CCharacterFactory::sharedInstance()->characterWithNo(walker.n);
            ASSERT_NE(character, nullptr);
            character->setPosition(walker.from);
            if (walker.from == walker.to) {
                character->turnDown();
            } else {
                character->moveTo(walker.to);
            }
            scene->addChild(character);
        }
    }

    const std::string kReviewDir = std::string(TROMELIA_BINARY_DIR) + "/widget_review";
    // A member, so that it is there before SetUp and until after TearDown for the autoreleased
    // nodes made in between.
    engine::AutoreleasePool mPool;
    engine::Director* director = nullptr;
    CBaseScene* scene = nullptr;
};

TEST_F(WidgetPictureTest, ATalkWindowWithTwoPagesAndAnAddedButton) {
    addWalkers();
    CTalkWindow* window = TalkWindow();
    ASSERT_NE(window, nullptr);
    window->setupWithMessages({"お嬢様、借金の返済期日が近づいておりますぞ。",
                               "1,000,000Gを返済いたしますか？"},
                              "キャンセル");
    window->addButtonWithTitle("返済する", [] {});
    window->show(true);
    step(20);
    auto first = picture("talk_window_page1");
    // The point is given in the window layer's own coordinates. The colour is compared exactly, so
    // it has to be a spot of bare box, clear of letters and border.
    const engine::Vec2 boxMiddle = window->getWindowLayer()->convertToWorldSpace({150, 120});
    EXPECT_EQ(pixelAt(*first, boxMiddle), engine::Color4B(255, 248, 228, 255));

    // Turning to the second and last message should bring out the added button, which is checked
    // after the picture is taken.
    tap(window->getNextButton());
    step(10);
    auto second = picture("talk_window_page2");
    EXPECT_TRUE(window->getAddedButton()->isVisible());
}

TEST_F(WidgetPictureTest, StatusBarsLabelsGaugesAndWalkingCharacters) {
    WriteUser()->setName("トロメリア商店");
    WriteUser()->setMoney(1234567);
    WriteUser()->setGem(12);
    WriteShop()->setGrowLevel(5);
    WriteShop()->setFeverPoint(530);
    CStatusBar* calm = CStatusBar::createFromLayout();
    ASSERT_NE(calm, nullptr);
    scene->addChild(calm);
    calm->updateAll();

    // Both bars read the same save, so the second set of values is written only after the first
    // bar has been updated. This one has a digit more of money and a rush with half its time left.
    WriteUser()->setMoney(12345678);
    WriteShop()->setFeverPoint(1000);
    WriteShop()->setFeverTime(Savedata()->floor().getFeverTimeMax() / 2);
    CStatusBar* rush = CStatusBar::createFromLayout();
    ASSERT_NE(rush, nullptr);
    scene->addChild(rush);
    rush->updateAll();
    rush->setPosition(0, 410);

    float y = 330;
    for (auto type : {CSpriteFontDapple::kDappleNormal, CSpriteFontDapple::kDappleRed}) {
        CSpriteFontLabel* label = CDappleFontLabel::create("9900G 12/30 100% ABC", type);
        ASSERT_NE(label, nullptr);
        label->setPosition(160, y);
        scene->addChild(label);
        y -= 20;
    }
    float x = 60;
    // Both ends, the middle and a barely started bar, labelled 0%, 1%, 50% and 100%. Bars 60 wide
    // set 70 apart leave a gap of 10.
    for (float rate : {0.0f, 0.01f, 0.5f, 1.0f}) {
        CProgressBar* gauge = CProgressBar::create();
        ASSERT_NE(gauge, nullptr);
        gauge->setWidth(60);
        gauge->setBarColor({120, 220, 120});
        gauge->setProgressRate(rate);
        gauge->setString((std::to_string(int(rate * 100)) + "%").c_str());
        gauge->setPosition(x, 260);
        scene->addChild(gauge);
        x += 70;
    }
    addWalkers();
    // This holds only while addWalkers() is the last to add children; a node added after it would
    // be picked instead.
    auto* sweating = dynamic_cast<CCharacter*>(scene->getChildren().back().get());
    ASSERT_NE(sweating, nullptr);
    sweating->showEmotion(CCharacter::kEmotionSweat, 5);
    step(30);
    auto shot = picture("widgets");
    // The strip's wood at the top edge.
    EXPECT_EQ(pixelAt(*shot, {300, 470}), engine::Color4B(74, 46, 30, 255));
}

// The gauge's label lies over the filled bar, the empty base and the strip's wood at once (it
// hangs from the base's lower edge); its fill must stand out from all of them, for the points'
// percentage and for the rush alike.
TEST_F(WidgetPictureTest, TheFeverGaugesLabelReadsOverTheBarAndTheEmptyPart) {
    // 900 points without a rush, then full points with six tenths of the rush time left.
    for (const auto& [points, rushLeft] : std::vector<std::pair<unsigned, float>>{{900, 0.0f}, {1000, 0.6f}}) {
        WriteShop()->setFeverPoint(points);
        WriteShop()->setFeverTime(Savedata()->floor().getFeverTimeMax() * rushLeft);
        CStatusBar* status = CStatusBar::createFromLayout();
        ASSERT_NE(status, nullptr);
        scene->addChild(status);
        status->updateFever();
        CProgressBar* gauge = status->getFeverBar();
        ASSERT_NE(gauge, nullptr);
        // Kept before the label is blanked, since the failure messages below name the text.
        const std::string label = gauge->getText()->getString();
        step(1);
        auto with = picture("fever_gauge_" + std::to_string(points));
        // The same scene once more with only the label gone. Nothing else may change between the
        // two pictures, so no walkers are added in this test.
        gauge->setString("");
        step(1);
        auto without = picture("fever_gauge_" + std::to_string(points) + "_blank");
        // The gauge and the label's cells: its full width, from 10 points over to 10 points under.
        const engine::Vec2 corner = gauge->getBase()->convertToWorldSpace({0, 10});
        // Rows are counted from the top. With the base's lower edge at y 440, corner.y is 450 and
        // the rows run from 60 to 100: 20 points at 2x, half of them above that edge and half
        // below.
        const auto contrasts = testing_support::fillContrasts(
            *with, *without, int(corner.x * kScale), int((480 - corner.y) * kScale),
            int((corner.x + gauge->getWidth()) * kScale), int((500 - corner.y) * kScale));
        // Guards the share below: with a missing label there would be hardly any pixels to judge.
        ASSERT_GT(contrasts.size(), 20u) << label;
        EXPECT_GE(testing_support::shareAtLeast(contrasts, 3.0), 0.95) << label;
        // Otherwise the next round's bar would be drawn over this one.
        status->removeFromParent();
    }
}

} // namespace
