// The shop's windows over a small stand-in for the shop floor that records what they report back,
// driven by taps through the scene harness.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "flow/CBaseScene.h"
#include "root/CSplashScene.h"
#include "rules/CSavedataUtility.h"
#include "shop/CAdviserWindow.h"
#include "shop/CItemSelectWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CShopWindowDelegate.h"
#include "shop/CUpgradeWindow.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"
#include "widgets/CTalkWindowTutorialPresenter.h"

// Holds the butler's window and the poster as the shop floor does, and notes every report.
class WindowsHostScene final : public CBaseScene, public CShopWindowDelegate {
public:
    static WindowsHostScene* create() { return engine::createAutoreleased<WindowsHostScene>(); }

    bool init() override {
        if (!CBaseScene::init()) return false;
        adviser = CAdviserWindow::createFromLayout();
        poster = CPosterWindow::createFromLayout();
        if (!adviser || !poster) return false;
        adviser->setName("adviser");
        adviser->setDelegate(this);
        poster->setName("poster");
        poster->setDelegate(this);
        addChild(adviser);
        addChild(poster);
        return true;
    }

    void onPayMoney(unsigned storyNo) override { reports.push_back("payMoney " + std::to_string(storyNo)); }
    void onAdvertise() override { reports.push_back("advertise"); }
    void onSetItems() override { reports.push_back("setItems"); }
    void onUpgrade() override {
        reports.push_back("upgrade");
        CUpgradeWindow::pushOver(this);
    }
    void onUpgradeFinished() override { reports.push_back("upgradeFinished"); }
    void onGotMissionBonus() override { reports.push_back("gotMissionBonus"); }
    void onShelfWindowDismissed() override { reports.push_back("shelfWindowDismissed"); }
    void onMinusButtonPushed(unsigned shelf) override { reports.push_back("minus " + std::to_string(shelf)); }
    void onPlusButtonPushed(unsigned shelf) override { reports.push_back("plus " + std::to_string(shelf)); }
    void onReloadButtonPushed(unsigned shelf) override { reports.push_back("reload " + std::to_string(shelf)); }
    void onItemSelectButtonPushed(unsigned shelf) override { reports.push_back("itemSelect " + std::to_string(shelf)); }
    void onItemSelected(unsigned itemID, unsigned kind, unsigned sort) override {
        reports.push_back("itemSelected " + std::to_string(itemID) + " " + std::to_string(kind) + " " +
                          std::to_string(sort));
    }

    CAdviserWindow* adviser = nullptr;
    CPosterWindow* poster = nullptr;
    std::vector<std::string> reports;
};

class ShopWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSplashScene::setupResources();
        CTutorialPresenter::install(std::make_unique<CTalkWindowTutorialPresenter>());
        ASSERT_TRUE(Savedata()->doLoad());
        // The opening has been seen and the butler's tutorials too, so only the windows speak.
        WriteUser()->setStoryProgress(1);
        for (unsigned tutorial = 1; tutorial <= 13; ++tutorial) WriteUser()->setTutorialFinished(tutorial, true);
        floor = WindowsHostScene::create();
        ASSERT_NE(floor, nullptr);
        // A repayment moves on to its story scene, which replaces this one; the test still looks
        // at what the stand-in heard.
        mKeepFloor = engine::RefPtr<WindowsHostScene>(floor);
        engine::Director::getInstance()->runWithScene(floor);
        game.step();
    }

    void TearDown() override { EXPECT_TRUE(game.errors().empty()) << game.errors().front(); }

    // A tap on the node, then time for the windows' animations to finish.
    void tapAndSettle(const std::string& path) {
        ASSERT_TRUE(game.tap(path)) << path;
        game.run(0.3f);
    }
    void openAdviser() {
        floor->adviser->show(true);
        game.run(0.1f);
    }
    void tapAdviser(int tag) { tapAndSettle("adviser/" + std::to_string(tag)); }
    // What the talk window on top says; empty when none is open.
    std::string talk() const {
        auto* label = dynamic_cast<engine::LabelTTF*>(game.find("mpTextLabel"));
        return label ? label->getString() : "";
    }
    void answerYes() { tapAndSettle("mpAddedButton"); }
    void answerNo() { tapAndSettle("mpCancelButton"); }
    void closeMessage() { tapAndSettle("mpCancelButton"); }

    scene_test::SceneHarness game;
    WindowsHostScene* floor = nullptr;
    engine::RefPtr<WindowsHostScene> mKeepFloor;
};
