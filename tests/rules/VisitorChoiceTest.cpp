// Who comes in for which shelf: a kind of customer who wants the shelf's item, a royal visitor when
// his turn has come, anyone but a royal passing an empty shelf. The royals are the character
// table's royal category, wherever they stand in it.
#include "RulesTestFixture.h"

#include <fstream>
#include <set>
#include <string>

#include "data/CDatabase.h"
#include "rules/CFloorRules.h"
#include "support/RecordWriter.h"

namespace {

constexpr unsigned kHerb = 1;  // 薬草: for 一般 and 戦士 visitors

class VisitorChoiceTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({mTables.path()});
    }
    void TearDown() override {
        CDatabase::resetSharedInstance();
        RulesTest::TearDown();
    }

    // Replaces the character table with these rows of id, sheet and category.
    void useCharacters(const std::string& rows) {
        std::ofstream(mTables.file("character_list.csv"), std::ios::binary) << "t,,,\n,,,\nID,no,category,note\n" << rows;
        CDatabase::resetSharedInstance();
    }

    // The visitors of many arrivals, by id, each with the shelf he came for.
    std::set<std::pair<unsigned, unsigned>> arrivals(unsigned royalPointsBefore, int draws = 60) {
        std::set<std::pair<unsigned, unsigned>> seen;
        for (int i = 0; i < draws; ++i) {
            WriteShop()->setBonusCharacterPoint(royalPointsBefore);
            const CFloorRules::Arrival arrival = mpRules->floor().chooseVisitor();
            seen.emplace(arrival.chara ? arrival.chara->id : 0, arrival.shelf);
        }
        return seen;
    }

    testing_support::TempDirectory mTables;
};

// Royals at 2 and 4, not at the table's end.
constexpr const char* kMixedTable = "1,1,戦士,\n2,41,ロイヤル,\n3,8,一般,\n4,42,ロイヤル,\n5,11,製造業,\n";

TEST_F(VisitorChoiceTest, WhenHisTurnHasComeARoyalOfTheTablesCategoryComesForTheFirstShelf) {
    useCharacters(kMixedTable);
    WriteShop()->setShelfLevel(2);
    stockShelf(1, kHerb, 5);
    stockShelf(2, kHerb, 5);
    using Seen = std::set<std::pair<unsigned, unsigned>>;
    EXPECT_EQ(arrivals(CFloorRules::kRoyalVisitorPoints - 1), (Seen{{2, 1}, {4, 1}}));
    // Not yet his turn: the herb's buyers, each for the shelf drawn.
    EXPECT_EQ(arrivals(0), (Seen{{1, 1}, {1, 2}, {3, 1}, {3, 2}}));
}

// Over the shipped tables, each item alone on the shelf: whoever comes for it is of one of the
// item's two categories, and every customer of those categories comes for it sooner or later.
TEST_F(VisitorChoiceTest, EachItemIsBoughtOnlyAndByAllTheCustomersOfItsCategories) {
    for (const auto& item : DatabaseItem()->allData()) {
        SCOPED_TRACE(item->name);
        stockShelf(1, item->id, 1);
        std::set<unsigned> buyers;
        for (const auto& [id, shelf] : arrivals(0, 400)) {
            EXPECT_EQ(shelf, 1u);
            const CCharaData* chara = DatabaseChara()->dataWithID(id);
            ASSERT_NE(chara, nullptr) << "somebody comes for every item";
            EXPECT_TRUE(chara->category == item->category1 || chara->category == item->category2)
                << "a customer of " << chara->category << " for an item of " << item->category1 << "/" << item->category2;
            buyers.insert(id);
        }
        for (const auto& chara : DatabaseChara()->allData()) {
            const bool wants = chara->category == item->category1 || chara->category == item->category2;
            EXPECT_EQ(buyers.count(chara->id), wants ? 1u : 0u) << chara->category << " customer " << chara->id;
        }
    }
}

TEST_F(VisitorChoiceTest, AnEmptyShelfIsPassedByAnyoneButARoyal) {
    struct Case {
        const char* table;
        std::set<unsigned> passersBy;
    };
    for (const Case& c : {Case{kMixedTable, {1, 3, 5}}, Case{"1,41,ロイヤル,\n2,42,ロイヤル,\n", {0}}}) {
        SCOPED_TRACE(c.table);
        useCharacters(c.table);
        std::set<unsigned> seen;
        for (const auto& [id, shelf] : arrivals(CFloorRules::kRoyalVisitorPoints - 1)) {
            EXPECT_EQ(shelf, 0u) << "nobody buys at an empty shelf";
            seen.insert(id);
        }
        EXPECT_EQ(seen, c.passersBy);
        EXPECT_EQ(SaveShop()->getBonusCharacterPoint(), CFloorRules::kRoyalVisitorPoints - 1) << "passing by is no turn";
    }
}

} // namespace
