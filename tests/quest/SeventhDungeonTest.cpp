// A seventh dungeon is one more row of the quest table: the dungeon list, the book's pages, the
// records and an expedition take it, with no count to change anywhere else.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../base/TempDirectory.h"
#include "QuestSceneFixture.h"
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
#include "sound/CShopSound.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

namespace {

constexpr unsigned kSeventh = 7;

// The quest tab's game (QuestSceneFixture.h) over a quest table with a seventh row: ruins that
// cost 25 stamina, hold 20000 and strike with 250, to the second dungeon tune.
class SeventhDungeonTest : public QuestSceneTest {
protected:
    void SetUp() override {
        std::ofstream(mTables.file("quest_list.csv"), std::ios::binary)
            << builtinTableText("quest_list.csv") << "7,ティラミスの遺跡,25,20000,250,2\n";
        engine::FileUtils::getInstance()->setSearchPaths({mTables.path(), TROMELIA_RESOURCE_DIR});
        CDatabase::resetSharedInstance();
        CSavedata::resetSharedSavedata();
        ASSERT_EQ(DatabaseQuest()->numData(), kSeventh);
        QuestSceneTest::SetUp();
        WriteUser()->setTutorialFinished(CDatabaseGameParameter::kTutorialItemBook, true);
    }
    void TearDown() override { CDatabase::resetSharedInstance(); }

    testing_support::TempDirectory mTables;
};

TEST_F(SeventhDungeonTest, TheStoryPastTheSeventhRowOpensItInTheDungeonListAndTheBook) {
    WriteUser()->setStoryProgress(kSeventh);
    CQuestScene* quest = openQuestTab();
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

TEST_F(SeventhDungeonTest, APartySetsOutForTheSeventhRowAndFightsItThroughToItsTune) {
    WriteUser()->setStoryProgress(kSeventh);
    WriteUser()->setStaminaMax(30);
    WriteUser()->setStamina(30);
    CQuestScene* quest = openQuestTab();
    ASSERT_NE(quest, nullptr);
    chooseDungeon(kSeventh - 1);
    ASSERT_EQ(quest->getState(), CQuestScene::kStateSoldierSelect);
    EXPECT_EQ(quest->getQuestID(), kSeventh);
    hire(0);
    depart();
    ASSERT_EQ(quest->getState(), CQuestScene::kStateEnterDungeon);
    EXPECT_EQ(SaveUser()->getStamina(), 5u) << "its row's cost of 25";
    for (int frame = 0; frame < 600 && quest->getState() != CQuestScene::kStateQuest; ++frame) game.step();
    ASSERT_EQ(quest->getState(), CQuestScene::kStateQuest);
    EXPECT_EQ(CShopSound::sharedInstance()->getCurrentBgm(), CShopSound::kBgmDungeon2) << "its row's tune";
    ASSERT_TRUE(runUntilFinished());
    EXPECT_EQ(SaveLog()->getQuestCount(), 1u);
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
}

} // namespace
