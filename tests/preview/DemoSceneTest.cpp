// The shop preview driven in process with the generated art: what a tap on a coin, the butler's
// button and a row of the list do, and what the visitors' rounds bring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "../support/TextContrast.h"
#include "../widgets/WidgetTest.h"
#include "../support/SceneHarness.h"
#include "data/CDatabase.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/TableViewCell.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"
#include "engine/ui/ControlButton.h"
#include "flow/CSplashScene.h"
#include "sound/CShopSound.h"
#include "preview/CDemoCoin.h"
#include "preview/CDemoCoinLayer.h"
#include "preview/CDemoScene.h"
#include "widgets/CStatusBar.h"
#include "widgets/CSpriteFontLabel.h"
#include "save/CSavedata.h"
#include "widgets/CTalkWindow.h"

namespace {

using Kind = engine::NullAudioBackend::Call::Kind;

// Where the talk button stands, and the top row of the list.
const engine::Vec2 kTalkButton(254, 133);
const engine::Vec2 kTopRow(150, 95);

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mFolder.path().empty());
        scene_test::resetEverything();
        engine::FileUtils::getInstance()->setWritablePath(mFolder.file("writable"));
        CSplashScene::setupResources();
        CShopSound::sharedInstance()->preLoadSe();
        engine::Director::getInstance()->runWithScene(CDemoScene::create());
        step();
        demo = dynamic_cast<CDemoScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(demo, nullptr);
        ASSERT_NE(demo->getStatusBar(), nullptr);
    }
    void TearDown() override { scene_test::resetEverything(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1.0f / 60);
    }
    void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
    void tap(engine::Vec2 at) {
        engine::Director::getInstance()->getTouchDispatcher()->touchBegan(1, at);
        engine::Director::getInstance()->getTouchDispatcher()->touchEnded(1, at);
        step();
    }

    std::vector<CDemoCoin*> catchableCoins() const {
        std::vector<CDemoCoin*> coins;
        for (const auto& child : demo->getCoinLayer()->getChildren()) {
            auto* coin = dynamic_cast<CDemoCoin*>(child.get());
            if (coin && coin->isCatchable()) coins.push_back(coin);
        }
        return coins;
    }
    CTalkWindow* openWindow() const {
        for (const auto& child : demo->getChildren()) {
            auto* window = dynamic_cast<CTalkWindow*>(child.get());
            if (window && window->isOpen()) return window;
        }
        return nullptr;
    }
    std::unique_ptr<engine::SoftwareRenderer> picture() const {
        auto* director = engine::Director::getInstance();
        auto renderer = std::make_unique<engine::SoftwareRenderer>(director->getWinSize(), 2.0f);
        renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
        director->drawScene(*renderer);
        renderer->endFrame();
        return renderer;
    }
    // The pixel-font labels inside the list's rows: the prices.
    static void collectRowLabels(engine::Node* node, bool inRow, std::vector<CSpriteFontLabel*>& out) {
        inRow = inRow || dynamic_cast<engine::TableViewCell*>(node) != nullptr;
        if (auto* label = dynamic_cast<CSpriteFontLabel*>(node); label && inRow) out.push_back(label);
        for (const auto& child : node->getChildren()) collectRowLabels(child.get(), inRow, out);
    }
    static size_t played(Kind kind, const std::string& name) {
        auto& audio = dynamic_cast<engine::NullAudioBackend&>(*engine::AudioEngine::getInstance()->getBackend());
        size_t n = 0;
        for (const auto& call : audio.calls()) n += call.kind == kind && call.name == name;
        return n;
    }
    static unsigned priceOf(unsigned itemId) { return DatabaseItem()->dataWithID(itemId)->price; }
    std::string moneyShown() const { return demo->getStatusBar()->getMoneyLabel()->getString(); }

    testing_support::TempDirectory mFolder;
    engine::AutoreleasePool mPool;
    CDemoScene* demo = nullptr;
};

TEST_F(DemoSceneTest, OpensWithTheShopTuneAndYesterdaysCoinsOnTheFloor) {
    EXPECT_EQ(played(Kind::PlayMusic, "bgm_shop.ogg"), 1u);
    EXPECT_EQ(catchableCoins().size(), 4u);
    EXPECT_EQ(demo->getStatusBar()->getNameLabel()->getString(), "トロメリア商店");
    EXPECT_EQ(moneyShown(), "0G");
}

TEST_F(DemoSceneTest, ATapPicksUpEveryCoinWithinReachAndPaysItIntoThePurse) {
    run(1.1f);
    // The potion's and the crystal's coins land side by side below the middle counters.
    tap({166, 168});
    EXPECT_EQ(catchableCoins().size(), 2u);
    EXPECT_EQ(played(Kind::PlayEffect, "se_coin.ogg"), 2u);
    EXPECT_EQ(SaveUser()->getMoney(), priceOf(33) + priceOf(16));
    EXPECT_EQ(moneyShown(), std::to_string(priceOf(33) + priceOf(16)) + "G");

    // Bare floor: nothing to pick up, and the touch goes on to whatever lies beneath.
    engine::Touch bare(2, {100, 240});
    EXPECT_FALSE(demo->getCoinLayer()->onTouchBegan(&bare));
    EXPECT_EQ(catchableCoins().size(), 2u);
}

TEST_F(DemoSceneTest, ACoinNobodyPicksUpCollectsItselfAfterLyingTenSeconds) {
    run(CDemoCoin::kPopSeconds + CDemoCoinLayer::kLyingSeconds - 0.2f);
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
    run(0.4f);
    EXPECT_EQ(SaveUser()->getMoney(), priceOf(1) + priceOf(33) + priceOf(16) + priceOf(18));
    // The four pick themselves up in one frame: two copies of the sound ring, not four.
    EXPECT_EQ(played(Kind::PlayEffect, "se_coin.ogg"), 2u);
}

TEST_F(DemoSceneTest, AVisitorAtACounterBuysRingsTheTillAndDropsTheItemsPrice) {
    const size_t before = catchableCoins().size();
    // The first visitor comes in off the street to the left-hand counter, which holds the herb.
    for (int frame = 0; frame < 60 * 10 && played(Kind::PlayEffect, "se_register.ogg") == 0; ++frame) step();
    ASSERT_EQ(played(Kind::PlayEffect, "se_register.ogg"), 1u);
    const std::vector<CDemoCoin*> coins = catchableCoins();
    ASSERT_EQ(coins.size(), before + 1);
    EXPECT_EQ(coins.back()->getValue(), priceOf(1));
}

TEST_F(DemoSceneTest, TheButlersButtonOpensHisTwoPageGreetingWhichHoldsTheFloorStillUntilClosed) {
    run(1.1f);
    tap(kTalkButton);
    run(0.2f);
    CTalkWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->getTextLabel()->getString().find("お嬢様"), std::string::npos);
    EXPECT_TRUE(window->getNextButton()->isVisible());

    // The window takes every touch, and the floor stands still under it: no coin is picked up,
    // not even by itself.
    tap({166, 168});
    run(CDemoCoinLayer::kLyingSeconds + 1);
    EXPECT_EQ(catchableCoins().size(), 4u);
    EXPECT_EQ(SaveUser()->getMoney(), 0u);

    tap(window->getNextButton()->convertToWorldSpace({10, 10}));
    EXPECT_FALSE(window->getNextButton()->isVisible());
    EXPECT_TRUE(window->getCancelButton()->isVisible());
    EXPECT_EQ(window->getCancelButton()->getTitleForState(engine::Control::State::Normal), "OK");
    tap(window->getCancelButton()->convertToWorldSpace({10, 10}));
    run(0.2f);
    EXPECT_EQ(openWindow(), nullptr);
    tap({166, 168});
    EXPECT_EQ(catchableCoins().size(), 2u);
}

TEST_F(DemoSceneTest, ARowOfTheListLetsTheButlerSayHisPieceAboutThatItem) {
    tap(kTopRow);
    run(0.2f);
    CTalkWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTextLabel()->getString(), DatabaseItem()->dataWithID(1)->text);
}

// The rows are cream paper; the price's fill must stand out of it, not only its thin rim.
TEST_F(DemoSceneTest, ThePricesOnTheListsRowsStandOutOfTheirPaper) {
    std::vector<CSpriteFontLabel*> prices;
    collectRowLabels(demo, false, prices);
    ASSERT_GE(prices.size(), 3u);
    const auto with = picture();
    for (CSpriteFontLabel* price : prices) price->setVisible(false);
    const auto without = picture();
    // The list, in picture pixels at 2x: from x 14 to 306 and y 10 to 142 in design points.
    const auto contrasts = testing_support::fillContrasts(*with, *without, 28, (480 - 142) * 2, 612, (480 - 10) * 2);
    ASSERT_GT(contrasts.size(), 100u);
    EXPECT_GE(testing_support::shareAtLeast(contrasts, 4.5), 0.95);
}

} // namespace
