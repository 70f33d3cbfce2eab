/*
 * Checks the strings that table rows build from their own fields: popularity, bonus, image name
 * and description. Some rows are made fresh and filled in by hand, which isolates the wording from
 * the table data; others are read from the shared database. The description also serves as the
 * yardstick for comparing a row with its copy, so it has to show each field for that check to mean
 * anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CDatabase.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// The pool is a member, so it exists before the test body creates a row and is destroyed only
// after TearDown has reset the database. Resetting after each test keeps loaded tables from
// passing from one test to the next.
class RowTextsTest : public ::testing::Test {
protected:
    void TearDown() override { CDatabase::resetSharedInstance(); }
    engine::AutoreleasePool mPool;
};

TEST_F(RowTextsTest, PopularityFollowsHowHardTheItemSells) {
    struct Case {
        unsigned count;
        const char* text;
    };
    // Both ends of each band are listed, since an off-by-one would show there: 0-1, 2-3, 4-7,
    // 8-15, 16-31, then 32 and up. A higher count means the item sells less easily, and 1000 shows
    // that the last band has no upper end.
    for (const Case& c : {
             Case{0, "とても売れやすい"}, Case{1, "とても売れやすい"}, Case{2, "売れやすい"}, Case{3, "売れやすい"},
             Case{4, "そこそこ売れる"}, Case{7, "そこそこ売れる"}, Case{8, "売れにくい"}, Case{15, "売れにくい"},
             Case{16, "とても売れにくい"}, Case{31, "とても売れにくい"}, Case{32, "ほとんど置物"},
             Case{1000, "ほとんど置物"},
         }) {
        CItemData* item = CItemData::create();
        item->count = c.count;
        EXPECT_EQ(item->popularityText(), c.text) << c.count;
    }
}

TEST_F(RowTextsTest, BonusTextNamesThePerkAndItsSize) {
    struct Case {
        unsigned type, value;
        const char* text;
    };
    // Types 1 to 6 each put their own label and a plus sign before the value. The types just
    // outside, 0 and 7, have no label, so the text is the bare number: value 3 gives "3".
    for (const Case& c : {
             Case{1, 1, "スタミナ+1"}, Case{2, 5, "回復速度+5"}, Case{3, 5, "フィーバー+5"}, Case{4, 1, "雇える傭兵+1"},
             Case{5, 15, "傭兵攻撃力+15"}, Case{6, 10, "賃金値切り+10"}, Case{0, 3, "3"}, Case{7, 3, "3"},
         }) {
        CItemData* item = CItemData::create();
        item->bonusType = c.type;
        item->bonusValue = c.value;
        EXPECT_EQ(item->bonusText(), c.text) << c.type;
    }
    // The same text as type 4 with value 1 above, this time from a row of the real table, so the
    // loaded columns are covered as well as the wording.
    EXPECT_EQ(DatabaseItem()->dataWithID(40)->bonusText(), "雇える傭兵+1");
}

TEST_F(RowTextsTest, ImageNameIsTheSpriteFrame) {
    // The row's image column has no file extension, as the description of item 1 shows with
    // "item_001"; imageName() is what adds ".png".
    EXPECT_EQ(DatabaseItem()->dataWithID(3)->imageName(), "item_015.png");
}

TEST_F(RowTextsTest, DescriptionsListEveryField) {
    EXPECT_EQ(DatabaseItem()->dataWithID(1)->description(),
              "ID: 1\nName: 薬草\nRank: 1\nCat1: 一般\nCat2: 戦士\nPrice: 30\nCount: 1\nBonus: 1\nNorm: 10\n"
              "Value: 1\nImage: item_001\nQuest: 1\nWeight: 300\nText: HPが少し回復しますが、お嬢様には関係ありませんな。\n");
    // Id and character number differ in this row, 38 against 39, so printing one in place of the
    // other would be noticed.
    EXPECT_EQ(DatabaseChara()->dataWithID(38)->description(), "ID: 38\nNum: 39\nCat: 一般\n");
    EXPECT_EQ(DatabaseQuest()->dataWithID(2)->description(), "ID: 2\nName: プディングの洞窟\nCost: 6\nHp: 80\nAtk: 20\nTune: 1\n");
    EXPECT_EQ(DatabaseSoldier()->dataWithID(1)->description(),
              "ID: 1\nName: 暇な若者\nChara: 29\nHp: 5\nAtk: 3\nCost: 0\nLv: 0\nText: 急用を思い出した！\n");
}

// A row that nobody has filled in has zero numbers and visible placeholder words rather than empty
// strings, so a text column that was not loaded stands out in the description.
TEST_F(RowTextsTest, FreshRowsHaveTheirDefaults) {
    EXPECT_EQ(CItemData::create()->description(),
              "ID: 0\nName: no name\nRank: 0\nCat1: category1\nCat2: category1\nPrice: 0\nCount: 0\nBonus: 0\n"
              "Norm: 0\nValue: 0\nImage: invalid\nQuest: 0\nWeight: 0\nText: text\n");
    EXPECT_EQ(CCharaData::create()->description(), "ID: 0\nNum: 0\nCat: category\n");
    EXPECT_EQ(CQuestData::create()->description(), "ID: 0\nName: no name\nCost: 0\nHp: 0\nAtk: 0\nTune: 0\n");
    EXPECT_EQ(CSoldierData::create()->description(),
              "ID: 0\nName: no name\nChara: 0\nHp: 0\nAtk: 0\nCost: 0\nLv: 0\nText: text\n");
}

// Copies go through each row's own copy; every field must come along.
TEST_F(RowTextsTest, CopiesCarryEveryField) {
    // The lambda is generic because the four tables have different row types. Equality is judged
    // by description() alone, so a new field has to be added there as well as to copy(), or a copy
    // that drops it would still pass here.
    const auto expectWholeCopies = [](const auto& rows) {
        for (const auto& row : rows) EXPECT_EQ(row->copy()->description(), row->description()) << row->id;
    };
    expectWholeCopies(DatabaseItem()->allData());
    expectWholeCopies(DatabaseChara()->allData());
    expectWholeCopies(DatabaseQuest()->allData());
    expectWholeCopies(DatabaseSoldier()->allData());
}

} // namespace
