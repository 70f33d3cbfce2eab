/*
 * Checks the loaded item, character, quest and soldier tables and the queries on them. The tests
 * go from the order of the rows, through sample columns and rules that hold for whole tables, to
 * filtered queries and the shared database object. Tables are reached through the Database
 * accessors, and each test ends with a reset, so the next one starts from freshly loaded data.
 * Rows are mostly compared by their ids, which makes an expected result a short list of numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/CDatabase.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// Works for any container of pointer-like rows that have an id. The order is kept, so comparing
// the result checks the order as well as the content.
template <class Rows>
std::vector<unsigned> idsOf(const Rows& rows) {
    std::vector<unsigned> ids;
    for (const auto& row : rows) ids.push_back(row->id);
    return ids;
}

// Both ends are included: range(1, 3) gives 1, 2, 3. With first above last the result is empty.
// The last id must be below the largest unsigned value, or ++id would wrap to 0 and the loop would
// not end.
std::vector<unsigned> range(unsigned first, unsigned last) {
    std::vector<unsigned> ids;
    for (unsigned id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

class TableQueriesTest : public ::testing::Test {
protected:
    void TearDown() override { CDatabase::resetSharedInstance(); }
    engine::AutoreleasePool mPool;
};

// How many rows each table has is the built-in tables' test; here, that they stand in id order.
TEST_F(TableQueriesTest, TablesHoldTheirRowsInIdOrder) {
    // Ids have to run from 1 with no gap or repeat, which puts id n at index n - 1. Tests further
    // down depend on this when they pick rows by index.
    EXPECT_EQ(idsOf(DatabaseItem()->allData()), range(1, DatabaseItem()->numData()));
    EXPECT_EQ(idsOf(DatabaseChara()->allData()), range(1, DatabaseChara()->numData()));
    EXPECT_EQ(idsOf(DatabaseQuest()->allData()), range(1, DatabaseQuest()->numData()));
    EXPECT_EQ(idsOf(DatabaseSoldier()->allData()), range(1, DatabaseSoldier()->numData()));
}

TEST_F(TableQueriesTest, RowsCarryTheirColumns) {
    // Apart from rank and quest, which are both 3, the numbers of this row differ from each other,
    // so two columns read in the wrong order would show. Its second category is empty, which is a
    // valid value.
    CItemData* item = DatabaseItem()->dataWithID(23);
    EXPECT_EQ(item->name, "鎖かたびら");
    EXPECT_EQ(item->rank, 3u);
    EXPECT_EQ(item->category1, "戦士");
    EXPECT_EQ(item->category2, "");
    EXPECT_EQ(item->price, 650u);
    EXPECT_EQ(item->count, 12u);
    EXPECT_EQ(item->bonusType, 6u);
    EXPECT_EQ(item->bonusNorm, 10u);
    EXPECT_EQ(item->bonusValue, 5u);
    EXPECT_EQ(item->image, "item_067");
    EXPECT_EQ(item->quest, 3u);
    EXPECT_EQ(item->weight, 20u);

    CCharaData* chara = DatabaseChara()->dataWithID(45);
    EXPECT_EQ(chara->charaNo, 41u);
    EXPECT_EQ(chara->category, "ロイヤル");

    CQuestData* quest = DatabaseQuest()->dataWithID(6);
    EXPECT_EQ(quest->name, "マドレーヌ城");
    EXPECT_EQ(quest->cost, 20u);
    EXPECT_EQ(quest->hp, 9999u);
    EXPECT_EQ(quest->attack, 200u);

    CSoldierData* soldier = DatabaseSoldier()->dataWithID(8);
    EXPECT_EQ(soldier->name, "地方勇者");
    EXPECT_EQ(soldier->charaNo, 1u);
    EXPECT_EQ(soldier->hp, 512u);
    EXPECT_EQ(soldier->attack, 100u);
    EXPECT_EQ(soldier->cost, 600u);
    EXPECT_EQ(soldier->level, 40u);
    EXPECT_EQ(soldier->text, "セーブしに戻った！");
}

// What the rules and views take for granted about the tables: the perk and rank ranges they
// index by, the categories visitors are matched on, and the level order the roster query walks.
TEST_F(TableQueriesTest, TheTablesHoldWhatTheRulesTakeForGranted) {
    const std::set<std::string> itemCategories = {"一般", "戦士", "魔法使い", "上流階級", "製造業"};
    for (const auto& item : DatabaseItem()->allData()) {
        EXPECT_GE(item->rank, 1u) << item->id;
        EXPECT_LE(item->rank, 4u) << item->id;
        EXPECT_GE(item->bonusType, 1u) << item->id;
        EXPECT_LE(item->bonusType, 6u) << item->id;
        EXPECT_GT(item->count, 0u) << item->id;
        EXPECT_GT(item->bonusNorm, 0u) << item->id;
        EXPECT_GT(item->weight, 0u) << item->id;
        EXPECT_EQ(itemCategories.count(item->category1), 1u) << item->id;
        // An empty second category means the item has only one. When there is a second, it must be
        // a known category and differ from the first.
        EXPECT_TRUE(item->category2.empty() || itemCategories.count(item->category2) == 1) << item->id;
        EXPECT_NE(item->category1, item->category2) << item->id;
        // Asks the same query with the item's own pair of categories: each item needs at least one
        // character who matches it, or nobody would come for it.
        EXPECT_FALSE(DatabaseChara()->dataWithCategory(item->category1, item->category2).empty()) << item->id;
    }
    std::set<std::string> charaCategories = itemCategories;
    // This category belongs to characters only. It is added to a copy of the set after the item
    // loop, so an item that used it would fail above.
    charaCategories.insert("ロイヤル");
    for (const auto& chara : DatabaseChara()->allData()) {
        EXPECT_EQ(charaCategories.count(chara->category), 1u) << chara->id;
    }
    const auto& soldiers = DatabaseSoldier()->allData();
    // Starts at 1 because each row is compared with the one before. Equal levels are allowed; only
    // a drop fails.
    for (size_t i = 1; i < soldiers.size(); ++i) {
        EXPECT_LE(soldiers[i - 1]->level, soldiers[i]->level) << soldiers[i]->id;
    }
    // With the levels in rising order, these two lines guarantee a soldier who costs nothing at
    // the lowest level. front() needs a table with at least one row.
    EXPECT_EQ(soldiers.front()->level, 0u);
    EXPECT_EQ(soldiers.front()->cost, 0u);
}

TEST_F(TableQueriesTest, DungeonsOpenAtAStoryProgress) {
    struct Case {
        unsigned progress;
        std::vector<unsigned> ids;
    };
    // Progress n opens dungeons 1 to n: 0 opens none and 3 opens 1, 2 and 3. From 6 on the list
    // stays at six, so progress may run past the last dungeon.
    for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{3, {1, 2, 3}}, Case{6, range(1, 6)}, Case{7, range(1, 6)},
                          Case{1000, range(1, 6)}}) {
        EXPECT_EQ(idsOf(DatabaseQuest()->dataWithStoryProgress(c.progress)), c.ids) << c.progress;
    }
}

TEST_F(TableQueriesTest, QueriesShareTheTablesOwnRows) {
    const auto& items = DatabaseItem()->allData();
    // get() compares addresses, so a query that returned equal copies would fail: a change made
    // through a query result has to reach the table's row. Index 8 is the row with id 9, the first
    // item of quest 2.
    EXPECT_EQ(DatabaseItem()->dataWithQuest(2)[0].get(), items[8].get());
    EXPECT_EQ(DatabaseChara()->dataWithCategory("ロイヤル", "")[1].get(), DatabaseChara()->allData()[45].get());
    EXPECT_EQ(DatabaseQuest()->dataWithStoryProgress(1)[0].get(), DatabaseQuest()->allData()[0].get());
    EXPECT_EQ(DatabaseSoldier()->dataWithGrowLevel(0)[1].get(), DatabaseSoldier()->allData()[1].get());
}

TEST_F(TableQueriesTest, AccessorsReachTheSharedTablesAndResetReloadsThem) {
    CDatabase* database = CDatabase::sharedInstance();
    EXPECT_EQ(DatabaseItem(), database->getItem());
    EXPECT_EQ(DatabaseChara(), database->getChara());
    EXPECT_EQ(DatabaseQuest(), database->getQuest());
    EXPECT_EQ(DatabaseSoldier(), database->getSoldier());
    EXPECT_EQ(DatabaseGameParameter(), database->getGameParameter());
    // Needed beside the comparison above, which would also pass if both sides were null.
    EXPECT_NE(database->getGameParameter(), nullptr);

    // The count is taken before the reset, to compare with the reloaded table. Addresses would
    // prove nothing here, since new tables may land where the old ones were. The database pointer
    // from above is not used again after the reset.
    const unsigned items = DatabaseItem()->numData();
    CDatabase::resetSharedInstance();
    EXPECT_NE(DatabaseItem(), nullptr);
    EXPECT_EQ(DatabaseItem()->numData(), items);
}

} // namespace
