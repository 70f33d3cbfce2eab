// The fonts a label draws in: a glyph the first font lacks comes from the next of the chain, a row
// of horizontal bars reads as one line, and Japanese is broken where Unicode's line breaking (with
// phrases kept together) allows, with no short last line the box could avoid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"

namespace {

constexpr const char* kRegular = "rounded-mplus-1m-regular.ttf";
constexpr const char* kBold = "rounded-mplus-1m-bold.ttf";

class FontChainTest : public render_test::RenderTest {
protected:
    const engine::FontChain& chain(const char* name = kRegular, int pixels = 16) {
        return engine::FontCache::getInstance()->chainFor(name, pixels);
    }
};

// Whether the pixel row at `y` has ink everywhere from `from` to `to`.
bool inkAlong(const SDL_Surface* surface, int y, int from, int to) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = from; x < to; ++x) {
        if ((row[x] >> 24) < 64) return false;
    }
    return true;
}

TEST_F(FontChainTest, AMarkTheFirstFontLacksIsDrawnFromTheNext) {
    for (const char* name : {kRegular, kBold}) {
        SCOPED_TRACE(name);
        const engine::FontChain& fonts = chain(name);
        ASSERT_GE(fonts.size(), 2u) << "the family's fonts and the fallback";
        const std::vector<std::string> files = engine::FontCache::getInstance()->filesFor(name);
        ASSERT_EQ(files.size(), fonts.size()) << "every file the chain draws from is named";
        EXPECT_EQ(files.front(), engine::FontCache::getInstance()->pathFor(name));
        for (const char32_t mark : {U'【', U'】', U'♪', U'～'}) {
            EXPECT_FALSE(TTF_GlyphIsProvided32(fonts.primary(), mark)) << "the first font lacks it";
            EXPECT_TRUE(fonts.covers(mark));
        }
        const auto runs = fonts.runs("【お店】");
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_NE(runs[0].font, fonts.primary());
        EXPECT_EQ(runs[1].font, fonts.primary()) << "kana from the first font";
        EXPECT_EQ(runs[1].text, "お店");
        EXPECT_EQ(fonts.width("【お店】"), fonts.width("【") + fonts.width("お店") + fonts.width("】"));
    }
}

TEST_F(FontChainTest, ARowOfBarsIsDrawnAsOneUnbrokenLine) {
    const engine::FontChain& fonts = chain(kRegular, 24);
    SDL_Surface* bars = fonts.render("――", SDL_Color{255, 255, 255, 255});
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->format->BytesPerPixel, 4);
    int inked = -1;
    for (int y = 0; y < bars->h && inked < 0; ++y) {
        if (inkAlong(bars, y, bars->w / 4, bars->w * 3 / 4)) inked = y;
    }
    EXPECT_GE(inked, 0) << "the join between the two bars has ink";
    EXPECT_EQ(bars->w, fonts.width("――")) << "as wide as the bars are measured";
    SDL_FreeSurface(bars);
}

// A text broken in a box that holds a given number of full-width characters, and the stretches a
// break must not fall inside (the faults of breaking anywhere between two characters).
struct BreakCase {
    std::string text;
    int boxCharacters;
    std::vector<std::string> together;
};

// A last line of one or two characters reads as left over.
constexpr size_t kShortestLastLine = 3;

size_t characters(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

TEST_F(FontChainTest, JapaneseBreaksAtPhrasesKeepsMarksAndWordsAndLeavesNoShortLastLine) {
    const BreakCase cases[] = {
        {"お嬢様、いつもありがとうございます。", 15, {"ございます。"}},
        {"お嬢様、これで準備は万端ですぞ。", 14, {"ですぞ。"}},
        {"では、さっそく販売してみましょう。", 15, {"しょう。", "販売"}},
        {"棚の商品を変えたいときは「変更」を押してくだされ。", 13, {"「変更」", "くだされ。"}},
        {"選んだ棚をもう一度タッチしてくだされ。", 12, {"タッチ", "くだされ。"}},
        {"まずは初心者向けのダンジョン「タルトの森」から始めましょうぞ。", 17, {"「タルトの森」"}},
        {"お金が貯まったら、じいをタッチしてくだされ。", 9, {"貯まったら、", "タッチ"}},
        {"たくさん売って販売ボーナスを獲得しましょう。", 10, {"ボーナス", "獲得"}},
        {"同じ商品をたくさん販売すると、販売ボーナスが獲得できますぞ。", 18, {"販売ボーナス"}},
        {"そして最後に取り戻した旦那様の宝が、この「神々の経営センス」でございます。", 12, {"神々"}},
        {"お嬢様は、どうぞこのままお店を続けてくだされ。", 13, {"お店", "くだされ。"}},
        {"債権者から、旦那様の宝「黄金のラケット」を取り戻してまいりました。", 22, {"「黄金のラケット」を"}},
    };
    const engine::FontChain& fonts = chain(kRegular, 16);
    const int full = fonts.width("あ");
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto lines = engine::TextLayout::breakLines(fonts, c.text, full * c.boxCharacters);
        ASSERT_GE(lines.size(), 2u) << "the box is meant to be too narrow for one line";
        std::string joined;
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            joined += line;
            EXPECT_LE(fonts.width(line), full * c.boxCharacters) << "reaches past the box";
            for (const char* mark : {"、", "。", "」", "！", "ー", "ょ", "っ"}) EXPECT_NE(line.rfind(mark, 0), 0u) << mark;
        }
        EXPECT_EQ(joined, c.text);
        EXPECT_GE(characters(lines.back()), kShortestLastLine) << "a short last line";
        for (const std::string& word : c.together) {
            bool whole = false;
            for (const std::string& line : lines) whole = whole || line.find(word) != std::string::npos;
            EXPECT_TRUE(whole) << word << " is cut";
        }
    }
}

TEST_F(FontChainTest, AWordWiderThanTheBoxIsCutBetweenCharactersButNotBeforeAMark) {
    const engine::FontChain& fonts = chain(kRegular, 16);
    const int full = fonts.width("あ");
    const auto lines = engine::TextLayout::breakLines(fonts, "ボーナスボーナスボーナス", full * 5);
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_LE(fonts.width(line), full * 5) << line;
        EXPECT_NE(line.rfind("ー", 0), 0u) << line;
    }
}

TEST_F(FontChainTest, AShortLastLineIsBalancedWithTheOneBefore) {
    const engine::FontChain& fonts = chain(kRegular, 16);
    const int full = fonts.width("あ");
    const std::string texts[] = {
        "お嬢様のお店は今日も大繁盛でございます。",
        "報酬として魔法石を1つ獲得できますので、ぜひ達成を目指してくだされ！",
        "倉庫にいくつか商品を入れておきましたので、さっそく販売してみましょう。",
    };
    // Every box from six to twenty characters wide: whichever way the lines fall, the last one
    // is never one or two characters long.
    for (const std::string& text : texts) {
        for (int box = 6; box <= 20; ++box) {
            SCOPED_TRACE(testing::Message() << text << " in " << box);
            const auto lines = engine::TextLayout::breakLines(fonts, text, full * box);
            std::string joined;
            for (const std::string& line : lines) {
                joined += line;
                EXPECT_LE(fonts.width(line), full * box) << line;
            }
            EXPECT_EQ(joined, text);
            if (lines.size() > 1) {
                EXPECT_GE(characters(lines.back()), kShortestLastLine) << lines.back();
            }
        }
    }
}

} // namespace
