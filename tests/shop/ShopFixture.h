// A game under way, opened on the shop floor: the splash has loaded the save, the records are set
// as the test wants them, and the shop tab is taken as the player would take it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "data/CDatabaseGameParameter.h"
#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "engine/services/NullAudioBackend.h"
#include "engine/ui/ControlButton.h"
#include "flow/CSceneFlow.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShopScene.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"
#include "widgets/CTalkWindow.h"

namespace shop_test {

// Herbs: cheap, with a countdown of 4 picks per unit.
constexpr unsigned kHerb = 1;

class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        game.run(2.6f);
        WriteUser()->setStoryProgress(1);
        // Only the pages a test asks for come up.
        for (unsigned tutorial = 1; tutorial <= CDatabaseGameParameter::kTutorialItemBook; ++tutorial) {
            WriteUser()->setTutorialFinished(tutorial, true);
        }
        WriteUser()->setNewAppConfirmed(true);
        WriteShop()->setFeverPoint(0);
    }

    // Stocks shelf by shelf with (item, units) through the rules.
    static void stock(std::initializer_list<std::pair<unsigned, unsigned>> shelves) {
        unsigned shelf = 1;
        for (auto [item, units] : shelves) {
            Savedata()->sales().onGetItem(item, units);
            Savedata()->sales().setItemToShelf(shelf++, item, units);
        }
    }

    // The shop tab, entered and settled past its fade.
    CShopScene* openShop() {
        EXPECT_TRUE(CSceneFlow::openTab(CTabBar::kTabShop));
        game.step(2);
        return shop();
    }

    CShopScene* shop() const { return dynamic_cast<CShopScene*>(game.runningScene()); }

    // The talk window open over the running scene, or null.
    CTalkWindow* talkWindow() const {
        engine::Scene* scene = game.runningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* window = dynamic_cast<CTalkWindow*>(child.get()); window && window->isOpen()) return window;
        }
        return nullptr;
    }

    // Closes the open talk window with its cancel button, as the player would.
    bool closeTalk() {
        CTalkWindow* window = talkWindow();
        if (!window || !waitForTalk()) return false;
        while (window->getNextButton() && window->getNextButton()->isVisible()) {
            if (!game.tap("mpNextButton")) return false;
            game.step(2);
        }
        const bool tapped = game.tap("mpCancelButton");
        game.run(0.3f);
        return tapped;
    }

    // Frames until the condition holds, at most `seconds` of them; whether it came to hold.
    template <class Condition>
    bool runUntil(float seconds, Condition condition) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition()) return true;
            game.step();
        }
        return condition();
    }

    // The text of the open talk window's page; empty when none is open.
    std::string talkText() const {
        CTalkWindow* window = talkWindow();
        return window && window->getTextLabel() ? window->getTextLabel()->getString() : std::string();
    }

    // Frames until a talk window shows its first page; whether one did within two seconds (a
    // milestone's celebration comes before its word).
    bool waitForTalk() {
        return runUntil(2, [&] { return !talkText().empty(); });
    }

    // How many times the effect or tune was started.
    size_t played(const std::string& file) const {
        size_t count = 0;
        for (const auto& call : game.audio().calls()) {
            const bool play = call.kind == engine::NullAudioBackend::Call::Kind::PlayEffect ||
                              call.kind == engine::NullAudioBackend::Call::Kind::PlayMusic;
            if (play && call.name.find(file) != std::string::npos) ++count;
        }
        return count;
    }

    scene_test::SceneHarness game;
};

} // namespace shop_test
