/*
 * Checks the CSV tables compiled into the game: their text against the files on disk, their shape,
 * the rules for item rows, and the choice between an installed file and the built-in text. The
 * later tests point the file search at an empty temporary directory, so a table counts as
 * installed only if the test writes it there. A database reads its table while it is constructed,
 * so the file must be written first. Error lines are caught in a list, which shows whether the
 * fallback was used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "data/BuiltinTableText.h"
#include "data/CCSVReader.h"
#include "data/CDatabaseChara.h"
#include "data/CDatabaseItem.h"
#include "data/CDatabaseQuest.h"
#include "data/CDatabaseSoldier.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "frame/CUtility.h"
#include "sound/CShopSound.h"

namespace {

// `rows` counts data rows only, without the three lines that precede them, while `fields` holds
// for those lines too.
struct TableShape {
    std::string filename;
    std::string title;
    size_t fields;
    size_t rows;
};

// These numbers must change together with the data files; adding an item, for example, means
// raising 48 to 49.
const std::vector<TableShape> kShapes = {
    {"item_list.csv", "アイテムリスト", 15, 48},
    {"character_list.csv", "キャラリスト", 4, 46},
    {"quest_list.csv", "クエストリスト", 6, 6},
    {"soldier_list.csv", "傭兵リスト", 9, 8},
};

// The rows the shipped table of that file has.
size_t shippedRows(const std::string& filename) {
    for (const TableShape& shape : kShapes) {
        if (shape.filename == filename) return shape.rows;
    }
    // An unlisted name gives 0, which matches none of the tables here, so a misspelt name fails
    // the test that uses it.
    return 0;
}

// A file that cannot be read becomes an empty string. The comparison below then fails, because the
// built-in text was already found not to be empty.
std::string readWhole(const std::string& path) { return engine::FileUtils::getInstance()->readFile(path).value_or(""); }

TEST(BuiltinTables, CompiledTextIsTheInstalledAndTheSourceFile) {
    for (const TableShape& shape : kShapes) {
        std::string builtin(builtinTableText(shape.filename));
        ASSERT_FALSE(builtin.empty()) << shape.filename;
        EXPECT_EQ(builtin, readWhole(std::string(TROMELIA_BINARY_DIR) + "/Resources/" + shape.filename));
        EXPECT_EQ(builtin, readWhole(std::string(TROMELIA_SOURCE_DIR) + "/assets/data/" + shape.filename));
    }
    EXPECT_TRUE(builtinTableText("invalid.csv").empty());
}

TEST(BuiltinTables, EveryLineHasTheTablesFieldCountAndEndsInALineFeed) {
    for (const TableShape& shape : kShapes) {
        std::string text(builtinTableText(shape.filename));
        EXPECT_EQ(text.back(), '\n') << shape.filename;
        EXPECT_EQ(text.find('\r'), std::string::npos) << shape.filename;
        EXPECT_EQ(text.find('"'), std::string::npos) << shape.filename;
        std::vector<CCSVReader::Fields> lines = CCSVReader::getLines(text, "\n");
        // Three leading lines, the data rows, and one entry more for what follows the final line
        // feed. For the quest list that is 3 + 6 + 1 = 10.
        ASSERT_EQ(lines.size(), 3 + shape.rows + 1) << shape.filename;
        EXPECT_EQ(lines[0][0], shape.title);
        EXPECT_EQ(lines[1], CCSVReader::Fields(shape.fields, ""));
        EXPECT_EQ(lines[2][0], "ID");
        // Stops before that last entry, which is no row of the table.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), shape.fields) << shape.filename << " line " << i;
            if (i >= 3) {
                // IDs run from 1 without gaps: index 3 holds ID 1, index 4 holds ID 2.
                EXPECT_EQ(lines[i][0], std::to_string(i - 2)) << shape.filename;
            }
        }
    }
}

TEST(BuiltinTables, ItemDescriptionsAreOneShortSentenceAndTheLastColumnIsPricePerCount) {
    std::vector<CCSVReader::Fields> lines = CCSVReader::getLines(std::string(builtinTableText("item_list.csv")), "\n");
    std::set<std::string> seen;
    for (size_t i = 3; i + 1 < lines.size(); ++i) {
        const CCSVReader::Fields& row = lines[i];
        int length = utfLength(row[13].c_str());
        EXPECT_GE(length, 10) << row[13];
        EXPECT_LE(length, 29) << row[13];
        EXPECT_TRUE(seen.insert(row[13]).second) << "repeated: " << row[13];
        // One sentence: a single full stop, at the end.
        EXPECT_EQ(row[13].find("。"), row[13].size() - std::string("。").size()) << row[13];
        double perCount = std::stod(row[14]);
        // The cast forces a real division: 10 for 4 pieces gives 2.5, not 2. The narrow tolerance
        // means a quotient such as 1/3 must be written with many digits, since 0.33 would fail.
        double expected = static_cast<double>(CCSVReader::toUnsigned(row[5])) / CCSVReader::toUnsigned(row[6]);
        EXPECT_NEAR(perCount, expected, 1e-9) << row[1];
    }
    EXPECT_EQ(lines[3][13], "HPが少し回復しますが、お嬢様には関係ありませんな。");
}

// The tables read the installed resource files; a missing file falls back to the built-in text.
class TableSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDirectory.path().empty());
        engine::FileUtils::getInstance()->setSearchPaths({mDirectory.path()});
        engine::Log::setErrorSink([this](const std::string& line) { mErrors.push_back(line); });
    }
    // The sink captures this fixture, so it must be taken down before the error list goes away.
    // Resetting FileUtils drops the temporary search path for later tests.
    void TearDown() override {
        engine::Log::resetErrorSink();
        engine::FileUtils::resetInstance();
    }

    engine::AutoreleasePool mPool;
    testing_support::TempDirectory mDirectory;
    std::vector<std::string> mErrors;
};

TEST_F(TableSourceTest, AMissingResourceFallsBackToTheBuiltInTextWithOneErrorLine) {
    CDatabaseItem items;
    EXPECT_EQ(items.numData(), shippedRows("item_list.csv"));
    ASSERT_NE(items.dataWithID(1), nullptr);
    EXPECT_EQ(items.dataWithID(1)->name, "薬草");
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("item_list.csv"), std::string::npos) << mErrors[0];
}

TEST_F(TableSourceTest, EveryTableFallsBack) {
    // Each temporary reads its table as it is constructed and adds one error line, hence three in
    // the end.
    EXPECT_EQ(CDatabaseChara().numData(), shippedRows("character_list.csv"));
    EXPECT_EQ(CDatabaseQuest().numData(), shippedRows("quest_list.csv"));
    EXPECT_EQ(CDatabaseSoldier().numData(), shippedRows("soldier_list.csv"));
    EXPECT_EQ(mErrors.size(), 3u);
}

TEST_F(TableSourceTest, AnInstalledResourceReplacesTheBuiltInText) {
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the database opens it. Binary mode keeps the line feeds as written.
    std::ofstream(mDirectory.file("quest_list.csv"), std::ios::binary)
        << "t,,,,,\n,,,,,\nID,a,b,c,d,e\n1,試しの庭,1,2,3,1\n";
    CDatabaseQuest quests;
    ASSERT_EQ(quests.numData(), 1u);
    EXPECT_EQ(quests.dataWithID(1)->name, "試しの庭");
    EXPECT_TRUE(mErrors.empty());
}

// An installed table is taken only whole; otherwise the game says which file and line is at fault
// and plays with the built-in table.
TEST_F(TableSourceTest, ADamagedInstalledTableIsRefusedByFileAndLine) {
    const std::string builtin(builtinTableText("quest_list.csv"));
    const std::string header = builtin.substr(0, builtin.find("\n1,") + 1);
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"cut inside a line", builtin.substr(0, builtin.size() - 5), "line 9"},
        {"a gap in the ids", header + "1,庭,1,2,3,1\n3,沼,1,2,3,1\n", "line 5"},
        {"an id twice", header + "1,庭,1,2,3,1\n1,沼,1,2,3,1\n", "line 5"},
        {"a field missing", header + "1,庭,1,2,3\n", "line 4"},
        {"a word where a number goes", header + "1,庭,1,two,3,1\n", "line 4"},
        {"other columns", "t,,\n,,\nID,a,b\n1,庭,1\n", "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mErrors.clear();
        std::ofstream(mDirectory.file("quest_list.csv"), std::ios::binary) << c.text;
        CDatabaseQuest quests;
        EXPECT_EQ(quests.numData(), shippedRows("quest_list.csv")) << "the built-in table";
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find("quest_list.csv, " + std::string(c.line) + ":"), std::string::npos) << mErrors[0];
    }
}

TEST_F(TableSourceTest, EachDungeonRowNamesTheTunePlayedInside) {
    std::ofstream(mDirectory.file("quest_list.csv"), std::ios::binary)
        << "t,,,,,\n,,,,,\nID,a,b,c,d,e\n1,試しの庭,1,2,3,2\n2,試しの沼,1,2,3,1\n3,試しの穴,1,2,3,\n";
    CDatabaseQuest quests;
    struct Case {
        unsigned dungeon;
        CShopSound::nBgm tune;
    };
    // The last column picks the tune: 2 gives the second and 1 the first. Row 3 ends in a comma,
    // so its field is present but empty; the table is still accepted and the first tune is used.
    for (const Case& c : {Case{1, CShopSound::kBgmDungeon2}, Case{2, CShopSound::kBgmDungeon1}, Case{3, CShopSound::kBgmDungeon1}}) {
        ASSERT_NE(quests.rowWithID(c.dungeon), nullptr);
        EXPECT_EQ(CShopSound::dungeonBgm(quests.rowWithID(c.dungeon)->tune), c.tune) << c.dungeon;
    }
}

} // namespace
