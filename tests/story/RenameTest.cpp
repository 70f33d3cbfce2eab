// Renaming the shop from a game under way, and what the name box lets through to the records.
#include <gtest/gtest.h>

#include <string>

#include "StoryPlay.h"
#include "flow/CSceneFlow.h"
#include "platform/CRecordingHost.h"
#include "rules/CSavedataUtility.h"
#include "story/StoryScreens.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"

namespace {

using story_play::nameBox;
using story_play::running;
using story_play::settle;

// Opens the naming over a running shop and checks which name reaches the records by OK, by cancel
// and by the back key. startRenaming() launches the game, writes known records, remembers the
// scene beneath and pushes the naming; the tests then edit the box and compare the running scene
// with mpBeneath to see that it was popped. A second startRenaming() in one test needs a restart()
// first, as in the loop over typed cases.
class RenameTest : public ::testing::Test {
protected:
    // A game under way on its shop floor, the naming pushed over it to rename.
    void startRenaming() {
        ASSERT_TRUE(game.launch());
        game.run(2.05f);
        // Telling values for progress, money and gems, so a rename that touched any of them would
        // be noticed.
        WriteUser()->setStoryProgress(3);
        WriteUser()->setMoney(4321);
        WriteUser()->setGem(5);
        WriteUser()->setName("旧い店");
        settle(game);
        // Taken after settling, so it is the scene that the naming is pushed over and not one on
        // its way out.
        mpBeneath = game.runningScene();
        ASSERT_TRUE(CSceneFlow::go(story_steps::kRename));
        game.step();
        EXPECT_TRUE(engine::Director::getInstance()->isInTransition()) << "moves in";
        settle(game);
        ASSERT_NE(running<CNameEntryScene>(game), nullptr);
        ASSERT_TRUE(running<CNameEntryScene>(game)->isRenamingMode());
        ASSERT_NE(nameBox(game), nullptr);
    }
    // A plain function pointer: the ways back are lambdas without captures and get the harness as
    // their argument.
    void typeThenGoBack(void (*back)(scene_test::SceneHarness&));
    void clearBox() {
        while (!nameBox(game)->getText().empty()) nameBox(game)->deleteBackward();
    }

    scene_test::SceneHarness game;
    engine::Scene* mpBeneath = nullptr;
};

TEST_F(RenameTest, RenamingChangesOnlyTheNameAndPopsBackWithoutATransition) {
    startRenaming();
    EXPECT_EQ(nameBox(game)->getText(), "旧い店") << "starts with the current name";
    // Two empty texts type nothing; the call is here for the tap that gives the box its focus.
    story_play::typeName(game, "", "");
    clearBox();
    nameBox(game)->insertText("新しい店");
    story_play::pressOK(game);
    EXPECT_EQ(SaveUser()->getName(), "新しい店");
    EXPECT_EQ(game.runningScene(), mpBeneath) << "popped at once";
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    EXPECT_EQ(SaveUser()->getStoryProgress(), 3u);
    EXPECT_EQ(SaveUser()->getMoney(), 4321u);
    EXPECT_EQ(SaveUser()->getGem(), 5u);
    // Going back is a pop and not a step of the flow, so the rename is still the last one.
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kRename) << "no other step was taken";
}

// Begins renaming, types a new name, then goes back the given way: the old name stays.
void RenameTest::typeThenGoBack(void (*back)(scene_test::SceneHarness&)) {
    startRenaming();
    clearBox();
    nameBox(game)->insertText("新しい店");
    back(game);
    game.step();
    EXPECT_EQ(SaveUser()->getName(), "旧い店");
    EXPECT_EQ(game.runningScene(), mpBeneath) << "popped";
    // Matters for the back key: a press that reached the host would stand last among its calls.
    EXPECT_TRUE(game.host().calls.empty() || game.host().calls.back() != "onBackKeyPushed") << "the scene took the key";
}

TEST_F(RenameTest, TheCancelButtonKeepsTheNameAndGoesBack) {
    typeThenGoBack([](scene_test::SceneHarness& game) { ASSERT_TRUE(game.tap("mpCancelButton")); });
}

TEST_F(RenameTest, TheBackKeyKeepsTheNameAndGoesBack) {
    typeThenGoBack([](scene_test::SceneHarness& game) { game.pressBackKey(); });
}

// One input and the name it should leave: composing is text still marked when OK is pressed,
// committed is text already entered.
struct TypedCase {
    const char* what;
    std::string composing;
    std::string committed;
    std::string stored;
};

TEST_F(RenameTest, WhatIsTypedIsCleanedAndCutBeforeItIsStored) {
    // In the broken case, \xE5\xBA opens a three-byte UTF-8 character whose last byte is absent,
    // and \xFF occurs in no UTF-8 text. In the cut case, thirteen characters of three bytes go in,
    // 39 bytes, and twelve come out, 36 bytes.
    const TypedCase cases[] = {
        {"a single space is a name", "", " ", " "},
        {"control bytes are dropped", "", "店\t\r\n\x7F名", "店名"},
        {"a broken sequence is dropped", "", std::string("店\xE5\xBA名\xFF"), "店名"},
        {"cut at twelve characters, never inside one", "", "一二三四五六七八九十百千万", "一二三四五六七八九十百千"},
        {"a word still being composed counts as typed", "きのこ", "", "きのこ"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        startRenaming();
        clearBox();
        story_play::typeName(game, "", c.committed);
        // Marked after typeName(), whose insertText() would otherwise commit the word before OK is
        // pressed.
        if (!c.composing.empty()) nameBox(game)->setMarkedText(c.composing);
        story_play::pressOK(game);
        EXPECT_EQ(SaveUser()->getName(), c.stored);
        EXPECT_EQ(game.runningScene(), mpBeneath);
        // Each case begins with a launch of its own, so the game is started over.
        ASSERT_TRUE(game.restart());
    }
}

TEST_F(RenameTest, AStoredNameThatCouldNotHaveBeenTypedIsCleanedInTheBox) {
    ASSERT_TRUE(game.launch());
    game.run(2.05f);
    WriteUser()->setStoryProgress(1);
    // Written straight to the record, past the box's own cleaning.
    WriteUser()->setName("店\n名");
    settle(game);
    ASSERT_TRUE(CSceneFlow::go(story_steps::kRename));
    settle(game);
    ASSERT_NE(nameBox(game), nullptr);
    EXPECT_EQ(nameBox(game)->getText(), "店名");
    // Nothing is typed: OK alone replaces the stored name with the cleaned one.
    story_play::pressOK(game);
    EXPECT_EQ(SaveUser()->getName(), "店名");
}

} // namespace
