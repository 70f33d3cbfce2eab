/*
 * Pins down how CSV text becomes lines, fields and numbers. Text is cut at the line separator,
 * then each line at the commas, and the accessors turn a field into a string or an unsigned value.
 * None of these steps reports bad input; it comes back as empty strings, zeros or a clamped
 * number. The table loading builds on these rules, so a change here shows up in how short or odd
 * rows are read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "data/CCSVReader.h"
#include "engine/base/FileUtils.h"

namespace {

using Pieces = std::vector<std::string>;

// A text with n separators gives n + 1 pieces, so the result has at least one piece even for an
// empty text.
TEST(CCSVReader, SplitKeepsEveryPieceIncludingEmptyOnes) {
    struct Case {
        std::string text;
        std::string separator;
        Pieces pieces;
    };
    for (const Case& c : {
             Case{"a,,b", ",", {"a", "", "b"}},
             Case{"", ",", {""}},
             Case{"a,", ",", {"a", ""}},
             Case{",", ",", {"", ""}},
             Case{" a , b ", ",", {" a ", " b "}},              // no trimming
             Case{"a\"b\",c", ",", {"a\"b\"", "c"}},            // no quoting
             Case{"x\r\ny\r\n", "\r\n", {"x", "y", ""}},        // a separator of two bytes
             Case{"a,b", "", {"a,b"}},                          // an empty separator does not split
         }) {
        EXPECT_EQ(CCSVReader::splitString(c.text, c.separator), c.pieces) << c.text;
    }
}

// Splitting at "\n" leaves the "\r" of a CR LF line on its last field. The final line feed adds a
// third line that holds one empty field.
TEST(CCSVReader, LinesSplitIntoFieldsAndKeepCarriageReturns) {
    std::vector<CCSVReader::Fields> lines = CCSVReader::getLines("a,b\r\nc\n", "\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Pieces{"a", "b\r"}));
    EXPECT_EQ(lines[1], (Pieces{"c"}));
    EXPECT_EQ(lines[2], (Pieces{""}));
}

// An index past the end is allowed and reads as "" or 0, so callers need not check the length of a
// short row.
TEST(CCSVReader, MissingFieldsReadAsEmpty) {
    CCSVReader::Fields fields{"1", "x"};
    EXPECT_EQ(CCSVReader::fieldAt(fields, 1), "x");
    EXPECT_EQ(CCSVReader::fieldAt(fields, 2), "");
    EXPECT_EQ(CCSVReader::fieldAt({}, 0), "");
    EXPECT_EQ(CCSVReader::unsignedAt(fields, 0), 1u);
    EXPECT_EQ(CCSVReader::unsignedAt(fields, 2), 0u);
}

// Leading blanks and tabs are skipped and reading stops at the first other character, so
// "54.1666666667" gives 54. A minus sign is no digit, hence 0 for "-5". Values too large for
// unsigned stay at its maximum instead of wrapping.
TEST(CCSVReader, NumbersReadTheirLeadingDigits) {
    struct Case {
        std::string field;
        unsigned value;
    };
    for (const Case& c : {
             Case{"42", 42},
             Case{"12abc", 12},
             Case{"54.1666666667", 54},
             Case{"  7", 7},
             Case{"\t8", 8},
             Case{"0012", 12},
             Case{"", 0},
             Case{"abc", 0},
             Case{" ", 0},
             Case{"-5", 0},
             Case{"12\r", 12},
             Case{"4294967295", std::numeric_limits<unsigned>::max()},
             Case{"99999999999", std::numeric_limits<unsigned>::max()},
         }) {
        EXPECT_EQ(CCSVReader::toUnsigned(c.field), c.value) << c.field;
    }
}

class CCSVReaderFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(mDirectory.path().empty()); }
    void TearDown() override { engine::FileUtils::resetInstance(); }
    testing_support::TempDirectory mDirectory;
};

TEST_F(CCSVReaderFileTest, FileReadsLikeItsText) {
    std::string path = mDirectory.file("table.csv");
    // Binary mode keeps the line feeds as written on any platform.
    std::ofstream(path, std::ios::binary) << "h,h\n1,2\n";
    EXPECT_EQ(CCSVReader::getLinesFromFile(path, "\n"), CCSVReader::getLines("h,h\n1,2\n", "\n"));
}

// The result is one line with one empty field, the same as for an empty text, and not an empty
// list.
TEST_F(CCSVReaderFileTest, UnreadableFileReadsAsTheEmptyText) {
    std::vector<CCSVReader::Fields> lines = CCSVReader::getLinesFromFile(mDirectory.file("none.csv"), "\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (Pieces{""}));
}

} // namespace
