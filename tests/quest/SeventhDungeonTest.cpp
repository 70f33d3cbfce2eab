// A seventh dungeon is one more row of the quest table: the dungeon list, the book's pages and the
// records take it, with no count to change anywhere else.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../base/TempDirectory.h"
#include "book/CBookScene.h"
#include "data/BuiltinTableText.h"
#include "data/CDatabase.h"
#include "engine/base/FileUtils.h"
#include "engine/ui/TableView.h"
#include "flow/CSceneFlow.h"
#include "quest/CQuestList.h"
#include "quest/CQuestScene.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

namespace {

constexpr unsigned kSeventh = 7;

class SeventhDungeonTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(mTables.file("quest_list.csv"), std::ios::binary)
            << builtinTableText("quest_list.csv") << "7,ティラミスの遺跡,25,20000,250,2\n";
        engine::FileUtils::getInstance()->setSearchPaths({mTables.path(), TROMELIA_RESOURCE_DIR});
        CDatabase::resetSharedInstance();
        CSavedata::resetSharedSavedata();
        ASSERT_EQ(DatabaseQuest()->numData(), kSeventh);
        ASSERT_TRUE(game.launch());
        game.run(3.0f);
        for (unsigned tutorial = CDatabaseGameParameter::kTutorialFirstQuest;
             tutorial <= CDatabaseGameParameter::kTutorialItemBook; ++tutorial) {
            WriteUser()->setTutorialFinished(tutorial, true);
        }
    }
    void TearDown() override { CDatabase::resetSharedInstance(); }

    testing_support::TempDirectory mTables;
    scene_test::SceneHarness game;
};

TEST_F(SeventhDungeonTest, TheStoryPastTheSeventhRowOpensItInTheDungeonListAndTheBook) {
    WriteUser()->setStoryProgress(kSeventh);
    ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabQuest));
    game.step(2);
    auto* quest = dynamic_cast<CQuestScene*>(game.runningScene());
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->getQuestList()->getTableView()->getNumberOfCells(), kSeventh);

    ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabBook));
    game.step(2);
    auto* book = dynamic_cast<CBookScene*>(game.runningScene());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getPages().size(), kSeventh);
}

TEST_F(SeventhDungeonTest, ItsFirstClearIsSavedAndCountsTowardsTheParty) {
    const unsigned capacity = Savedata()->quests().getSoldierCapacity();
    ASSERT_TRUE(Savedata()->quests().recordSuccess(kSeventh));
    ASSERT_TRUE(Savedata()->doSave());
    // A game whose bonus was lost gets it back from the cleared dungeons at the next load.
    WriteUser()->setBonusSoldierCapacity(0);
    ASSERT_TRUE(Savedata()->doSave());
    CSavedata::resetSharedSavedata();
    ASSERT_TRUE(Savedata()->doLoad());
    EXPECT_TRUE(SaveUser()->getQuestCleared(kSeventh));
    EXPECT_EQ(Savedata()->quests().getSoldierCapacity(), capacity + 1);
}

} // namespace
