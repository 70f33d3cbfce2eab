// The script's shape: however its wording is rewritten, each story keeps its number of lines, its
// placeholders in their lines and its treasure, so the scenes and the repayments stay in step.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rules/CStoryRules.h"
#include "story/StoryScript.h"

namespace {

// Compares the story script with a table of its expected shape and checks how placeholders are
// filled. A table row gives a story's line count, the lines that hold the name and the amount, and
// the treasure; rows stand in story order. Line numbers start at 1 here, while the script's own
// indices start at 0.
struct StoryShape {
    size_t lines;
    std::set<size_t> nameLines;  // counted from 1
    std::set<size_t> normLines;
    const char* treasure;        // named in line 2, or null
};

std::set<size_t> linesHolding(const StoryLines& story, const std::string& placeholder) {
    std::set<size_t> found;
    for (size_t i = 0; i < story.size(); ++i) {
        // A line goes in once, however often it holds the placeholder.
        if (story[i].find(placeholder) != std::string::npos) found.insert(i + 1);
    }
    return found;
}

TEST(StoryScriptTest, EveryStoryKeepsItsLinesPlaceholdersAndTreasure) {
    const StoryShape shapes[] = {
        {8, {1}, {7}, nullptr},
        {7, {}, {6}, "「黄金のラケット」"},
        {6, {}, {6}, "「太陽のゲタ」"},
        {6, {}, {6}, "「天使のトイレ紙」"},
        {7, {}, {6}, "「天衝の茶碗」"},
        {8, {}, {8}, "「王者のフライパン」"},
        {12, {11}, {}, "「神々の経営センス」"},
    };
    const auto& stories = getStories();
    // Must stop the test on a mismatch, since the loop uses the story's index for the table as
    // well.
    ASSERT_EQ(stories.size(), std::size(shapes));
    for (size_t n = 0; n < stories.size(); ++n) {
        SCOPED_TRACE(n);
        const StoryLines& story = stories[n];
        const StoryShape& shape = shapes[n];
        // Also guards the fixed index 1 used for the treasure below.
        ASSERT_EQ(story.size(), shape.lines);
        EXPECT_EQ(linesHolding(story, "<name>"), shape.nameLines);
        EXPECT_EQ(linesHolding(story, "<norm>"), shape.normLines);
        if (shape.treasure) {
            EXPECT_NE(story[1].find(shape.treasure), std::string::npos) << story[1];
        }
        for (const std::string& line : story) EXPECT_FALSE(line.empty());
    }
    EXPECT_EQ(stories[0][0], "お嬢様！ <name>のオープン、まことにおめでとうございます。");
    EXPECT_EQ(stories[0][6], "まずは<norm>を目標にして、お店の経営に慣れてくだされ！");
    // The search compares bytes and would pass an empty line too; the loop above has ruled that
    // out.
    EXPECT_EQ(stories[6][6].find_first_not_of("…"), std::string::npos) << "her answer is silence";
}

// The opening's story, then one for each repayment of the price list: the story a repayment plays
// is its number.
TEST(StoryScriptTest, ThereIsAStoryForTheOpeningAndForEachRepayment) {
    EXPECT_EQ(getStories().size(), CStoryRules::lastStoryNo() + 1);
}

TEST(StoryScriptTest, PlaceholdersAreFilledEverywhereAndWhatGoesInIsNotFilledAgain) {
    EXPECT_EQ(fillStoryLine("<name>と<name>", "店", 0), "店と店");
    EXPECT_EQ(fillStoryLine("目標は<norm>！", "店", 30000), "目標は30000G！");
    // Filling one placeholder after the other over the whole line would turn the name into 1000G
    // as well.
    EXPECT_EQ(fillStoryLine("<name>で<norm>", "<norm>", 1000), "<norm>で1000G") << "a shop named like a placeholder";
    EXPECT_EQ(fillStoryLine("<name>のオープン", "", 1000), "のオープン");
    // The inner placeholder is found although an unfinished one stands before it, and the pieces
    // around it stay as they are.
    EXPECT_EQ(fillStoryLine("<nam<name>e>", "X", 0), "<namXe>");
}

} // namespace
