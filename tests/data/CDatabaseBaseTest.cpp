/*
 * Exercises the loading and lookup shared by the tables, using small tables that take their text
 * from a string. Loading splits the text into lines, skips three header lines, drops the piece
 * after the last line break, and then calls the hook before the rows, the hook for each line and
 * the hook after them. Lookups by ID or index hand out copies owned by the autorelease pool, while
 * allData and rowWithID give the table's own rows. The fixture therefore keeps a pool alive for
 * the whole test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CCharaData.h"
#include "data/CDatabaseBase.h"
#include "data/CItemData.h"
#include "data/CQuestData.h"
#include "data/CSoldierData.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// Three complete lines, matching the default start row of 3, so text appended to it begins with
// the first data row.
const std::string kHeader = "title,,\n,,\nID,name,cost\n";

// A table over a given text that records which load hooks ran.
class CProbeTable final : public CDatabaseBase<CQuestData> {
public:
    // Loading runs in this constructor and not in the base one, because virtual calls reach these
    // overrides only once the base part is built. The text must be set by then.
    explicit CProbeTable(std::string text) : mText(std::move(text)) { loadData(); }

    std::string dataString() const override { return mText; }
    // The count is known before the first line is read, so the rows can be started with their
    // final number.
    void onBeforeLoadData(unsigned count) override {
        events.push_back("before " + std::to_string(count));
        startRows(count);
    }
    void onReadLine(const CCSVReader::Fields& fields) override {
        events.push_back("line " + CCSVReader::fieldAt(fields, 0));
        appendRow(CQuestData::createWithFields(fields));
    }
    void onAfterLoadData() override { events.push_back("after"); }

    // Only swaps the text; the rows stay as they are until loadData is called again.
    void setText(std::string text) { mText = std::move(text); }

    std::vector<std::string> events;

private:
    std::string mText;
};

class CDatabaseBaseTest : public ::testing::Test {
protected:
    engine::AutoreleasePool mPool;
};

// The three texts split into four, three and one pieces. Taking off three header lines and the
// last piece leaves 0 for the first and less than 0 for the others, which must come out as 0 and
// not wrap to a huge unsigned count.
TEST_F(CDatabaseBaseTest, HeaderOnlyTextGivesAnEmptyTableWithoutHooks) {
    for (const std::string& text : {kHeader, std::string("title,,\n,,\nID,name,cost"), std::string()}) {
        CProbeTable table(text);
        EXPECT_EQ(table.numData(), 0u);
        EXPECT_TRUE(table.allData().empty());
        EXPECT_TRUE(table.events.empty());
        EXPECT_EQ(table.dataWithID(1), nullptr);
    }
}

TEST_F(CDatabaseBaseTest, RowsAreReadInOrderBetweenTheHooks) {
    CProbeTable table(kHeader + "1,森,3\n2,洞窟,6\n");
    EXPECT_EQ(table.events, (std::vector<std::string>{"before 2", "line 1", "line 2", "after"}));
    ASSERT_EQ(table.numData(), 2u);
    EXPECT_EQ(table.allData()[1]->name, "洞窟");
    EXPECT_EQ(table.allData()[1]->cost, 6u);
}

// The piece after the last line break is dropped whether it is empty or not. Here the five pieces
// are three headers, row 1 and the unfinished row 2, so one row remains.
TEST_F(CDatabaseBaseTest, ALastLineWithoutLineBreakIsLost) {
    CProbeTable table(kHeader + "1,森,3\n2,洞窟,6");
    ASSERT_EQ(table.numData(), 1u);
    EXPECT_EQ(table.allData()[0]->name, "森");
}

TEST_F(CDatabaseBaseTest, LoadingAgainReplacesTheRows) {
    CProbeTable table(kHeader + "1,a,1\n2,b,2\n");
    table.setText(kHeader + "1,c,3\n");
    table.loadData();
    ASSERT_EQ(table.numData(), 1u);
    EXPECT_EQ(table.allData()[0]->name, "c");
}

// The ID column plays no part in the lookup: dataWithID(2) finds the second row, whose own ID is
// 9. Two lookups give two separate objects, and the pool owns them, so the caller must not delete
// them.
TEST_F(CDatabaseBaseTest, IdsArePositionsAndLookupsHandOutCopies) {
    CProbeTable table(kHeader + "7,a,1\n9,b,2\n");
    CQuestData* first = table.dataWithID(2);
    CQuestData* second = table.dataWithID(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, table.allData()[1].get());
    EXPECT_EQ(first->id, 9u);
    EXPECT_EQ(first->description(), second->description());
    EXPECT_TRUE(mPool.contains(first));

    // A change to one copy must reach neither the other copy nor the table.
    first->name = "changed";
    first->cost = 99;
    EXPECT_EQ(second->name, "b");
    EXPECT_EQ(table.allData()[1]->name, "b");
    EXPECT_EQ(table.dataWithIndex(1)->cost, 2u);
    // The shared lookup hands out the table's own row, by the same position.
    EXPECT_EQ(table.rowWithID(2), table.allData()[1].get());
}

TEST_F(CDatabaseBaseTest, LookupsOutsideTheTableGiveNull) {
    CProbeTable table(kHeader + "1,a,1\n");
    EXPECT_EQ(table.dataWithID(0), nullptr);
    EXPECT_EQ(table.dataWithID(2), nullptr);
    EXPECT_EQ(table.dataWithIndex(1), nullptr);
    // This is the index that ID 0 turns into when 1 is subtracted from it, so the range check has
    // to refuse it.
    EXPECT_EQ(table.dataWithIndex(static_cast<unsigned>(-1)), nullptr);
    EXPECT_EQ(table.rowWithID(0), nullptr);
    EXPECT_EQ(table.rowWithID(2), nullptr);
    EXPECT_NE(table.rowWithID(1), nullptr);
}

// Without overrides the table asks for "invalid.csv", for which no built-in text exists, so it
// stays empty. Standard error is captured and discarded to keep the expected complaint out of the
// test output.
TEST_F(CDatabaseBaseTest, TheBaseTableReadsNothingOfItsOwn) {
    class CBareTable final : public CDatabaseBase<CQuestData> {
    public:
        CBareTable() { loadData(); }
    };
    ::testing::internal::CaptureStderr();
    CBareTable table;
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(table.filename(), "invalid.csv");
    EXPECT_EQ(table.rawData(), "");
    EXPECT_EQ(table.dataStartRow(), 3u);
    EXPECT_EQ(table.lineSeparator(), "\n");
    EXPECT_EQ(table.numData(), 0u);
}

// Any text at all loads without crashing, into as many rows as it has complete data lines, for
// every row kind.
template <class Row>
class CTextTable final : public CDatabaseBase<Row> {
public:
    // The base class depends on Row, so its members are found only through this->.
    explicit CTextTable(std::string text) : mText(std::move(text)) { this->loadData(); }
    std::string dataString() const override { return mText; }
    void onBeforeLoadData(unsigned count) override { this->startRows(count); }
    void onReadLine(const CCSVReader::Fields& fields) override { this->appendRow(Row::createWithFields(fields)); }

private:
    std::string mText;
};

// An ASSERT here leaves just this helper and the calling test goes on, so the label is needed to
// tell which text failed.
template <class Row>
void expectLoads(const std::string& text, unsigned rows, const std::string& label) {
    CTextTable<Row> table(text);
    ASSERT_EQ(table.numData(), rows) << label;
    for (unsigned id = 1; id <= rows; ++id) {
        Row* row = table.dataWithID(id);
        ASSERT_NE(row, nullptr) << label;
        EXPECT_FALSE(row->description().empty());
    }
    EXPECT_EQ(table.dataWithID(rows + 1), nullptr) << label;
}

TEST_F(CDatabaseBaseTest, OddTextsLoadWithoutCrashing) {
    struct Case {
        std::string label;
        std::string text;
        unsigned rows;
    };
    const std::string longField(1 << 20, 'x');
    std::string manyLines = kHeader;
    for (int i = 0; i < 1000; ++i) manyLines += std::to_string(i) + ",n,1\n";
    // The expected rows are the line breaks minus the three that end the header, and at least 0:
    // five bare line breaks give 2. The text with a NUL passes its length of 8, since the string
    // would otherwise end at that byte.
    const std::vector<Case> cases = {
        {"empty", "", 0},
        {"one comma", ",", 0},
        {"CR LF only", "\r\n", 0},
        {"line breaks only", "\n\n\n\n\n", 2},
        {"CR LF lines", "t,,\r\n,,\r\nh,h,h\r\n1,a,2\r\n", 1},
        {"no final line break", kHeader + "1,a,2", 0},
        {"very long field", kHeader + "1," + longField + ",3\n", 1},
        {"very long line of commas", kHeader + std::string(100000, ',') + "\n", 1},
        {"very long number", kHeader + std::string(5000, '9') + ",a\n", 1},
        {"NUL and invalid bytes", kHeader + std::string("1,\0\xFF\xFE,2\n", 8), 1},
        {"short line", kHeader + "5\n", 1},
        {"many lines", manyLines, 1000},
    };
    for (const Case& c : cases) {
        expectLoads<CItemData>(c.text, c.rows, c.label);
        expectLoads<CCharaData>(c.text, c.rows, c.label);
        expectLoads<CQuestData>(c.text, c.rows, c.label);
        expectLoads<CSoldierData>(c.text, c.rows, c.label);
        // Releases the copies made by the lookups; the case with many lines alone leaves 4000 of
        // them, 1000 for each row kind.
        mPool.drain();
    }
}

// Fields the line lacks become 0 or "", not the placeholder words a freshly created row starts
// with. The "\r" stays on the name because it is the last field present.
TEST_F(CDatabaseBaseTest, ShortAndCarriageReturnLinesKeepWhatTheyHave) {
    CTextTable<CItemData> table("t\r\n,\r\nh\r\n3,薬草\r\n");
    ASSERT_EQ(table.numData(), 1u);
    const CItemData& item = *table.allData()[0];
    EXPECT_EQ(item.id, 3u);
    EXPECT_EQ(item.name, "薬草\r");
    EXPECT_EQ(item.rank, 0u);
    EXPECT_EQ(item.category1, "");
    EXPECT_EQ(item.image, "");
    EXPECT_EQ(item.weight, 0u);
    EXPECT_EQ(item.text, "");
}

} // namespace
