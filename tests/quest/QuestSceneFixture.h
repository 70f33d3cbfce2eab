// A launched game on the quest tab, with the expedition tutorials already seen, and the helpers a
// player's hands need there: rows by their place from the top, a kind's hire button, the talk
// window's buttons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CDatabaseGameParameter.h"
#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "flow/CSceneFlow.h"
#include "quest/CEventUnit.h"
#include "quest/CQuestEventList.h"
#include "quest/CQuestList.h"
#include "quest/CQuestScene.h"
#include "quest/CSoldierList.h"
#include "quest/CSoldierListCell.h"
#include "rules/CSavedataUtility.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"
#include "widgets/CTalkWindow.h"

class QuestSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        game.run(3.0f);
        for (unsigned tutorial = CDatabaseGameParameter::kTutorialFirstQuest;
             tutorial <= CDatabaseGameParameter::kTutorialNewDungeon; ++tutorial) {
            WriteUser()->setTutorialFinished(tutorial, true);
        }
        WriteUser()->setStoryProgress(1);
    }

    // Opens the quest tab as the tab bar does.
    CQuestScene* openQuestTab() {
        EXPECT_TRUE(CSceneFlow::openTab(CTabBar::kTabQuest));
        game.step(2);
        return dynamic_cast<CQuestScene*>(game.runningScene());
    }
    CQuestScene* scene() const { return dynamic_cast<CQuestScene*>(game.runningScene()); }

    // Row `fromTop` (0 is the top row) of a list's table, when it is in view.
    static engine::TableViewCell* rowFromTop(CQuestListFrame* list, unsigned fromTop) {
        engine::TableView* table = list ? list->getTableView() : nullptr;
        if (!table || fromTop >= table->getNumberOfCells()) return nullptr;
        return table->cellAtIndex(table->getNumberOfCells() - 1 - fromTop);
    }
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game.tapAt(scene_test::SceneHarness::centreOf(node));
        game.step(2);
    }
    // The row, scrolled into view from the list's far end when it is not in view.
    static engine::TableViewCell* visibleRow(CQuestListFrame* list, unsigned fromTop) {
        if (engine::TableViewCell* row = rowFromTop(list, fromTop)) return row;
        if (list) list->setOffset(0);
        return rowFromTop(list, fromTop);
    }
    // Two taps at one point, both dispatched in the same frame.
    void doubleTapAt(engine::Vec2 at) {
        auto* director = engine::Director::getInstance();
        for (int id : {901, 902}) {
            director->queueTouch(engine::TouchPhase::Began, id, at);
            director->queueTouch(engine::TouchPhase::Ended, id, at);
        }
        game.step(2);
    }
    void chooseDungeon(unsigned fromTop) { tapNode(visibleRow(scene()->getQuestList(), fromTop)); }
    CSoldierListCell* kindCell(unsigned fromTop) const {
        return dynamic_cast<CSoldierListCell*>(visibleRow(scene()->getSoldierList(), fromTop));
    }
    void hire(unsigned fromTop, unsigned times = 1) {
        for (unsigned i = 0; i < times; ++i) {
            CSoldierListCell* cell = kindCell(fromTop);
            ASSERT_NE(cell, nullptr);
            tapNode(cell->getHireButton());
        }
    }
    void dismiss(unsigned fromTop) {
        CSoldierListCell* cell = kindCell(fromTop);
        ASSERT_NE(cell, nullptr);
        tapNode(cell->getFireButton());
    }
    // The list's own button whose handler the layout names.
    void pressListButton(const std::string& title) {
        for (const auto& child : scene()->getSoldierList()->getChildren()) {
            auto* button = dynamic_cast<engine::ControlButton*>(child.get());
            if (button && button->getTitleForState(engine::Control::State::Normal) == title) {
                tapNode(button);
                return;
            }
        }
        FAIL() << "no button " << title;
    }
    void depart() { pressListButton("出発"); }

    CTalkWindow* talkWindow() const {
        for (const auto& child : game.runningScene()->getChildren()) {
            auto* window = dynamic_cast<CTalkWindow*>(child.get());
            if (window && window->isOpen()) return window;
        }
        return nullptr;
    }
    // The text on show once the window has opened.
    std::string talkText() {
        game.run(0.2f);
        CTalkWindow* window = talkWindow();
        return window && window->getTextLabel() ? window->getTextLabel()->getString() : std::string();
    }
    // Pages on with the next button, then presses the cancel button of the last page.
    void closeTalkWindow() {
        for (int page = 0; page < 8 && talkWindow(); ++page) {
            CTalkWindow* window = talkWindow();
            tapNode(window->getNextButton()->isVisible() ? window->getNextButton() : window->getCancelButton());
            game.run(0.3f);
        }
    }
    // Frames until the expedition is over (talk windows closed on the way); false after a minute.
    bool runUntilFinished() {
        for (int frame = 0; frame < 3600; ++frame) {
            if (scene()->getState() == CQuestScene::kStateFinish) return true;
            game.step();
        }
        return false;
    }

    std::vector<std::string> logTitles() const {
        std::vector<std::string> titles;
        if (CQuestEventList* log = scene()->getEventList()) {
            for (const auto& entry : log->getEntries()) titles.push_back(entry->title);
        }
        return titles;
    }

    scene_test::SceneHarness game;
};
