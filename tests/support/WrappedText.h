// How a wrapped label reads, as a Japanese reader would judge it: every line inside the box, no
// line that begins with a mark that closes or ends with one that opens or with an honorific prefix
// parted from its word (お/店), no line that ends inside a word the line breaking keeps whole
// (unless that word alone is wider than the box) or inside one of the words players saw cut, and no
// paragraph whose last line is one or two characters long. A
// paragraph is a stretch between the text's own line breaks; its lines are the label's.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/LabelTTF.h"
#include "engine/render/TextLayout.h"

namespace testing_support {

// Marks a line must not begin with: closing brackets, punctuation, the long vowel mark, small kana
// and iteration marks.
inline constexpr const char* kMarksThatCloseALine[] = {
    "、", "。", "，", "．", "・", "：", "；", "？", "！", "ー", "」", "』", "）", "】", "〕", "〉", "》", "”", "’",
    "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ",
    "ョ", "ヮ", "ヵ", "ヶ", "々", "ゝ", "ゞ", "ヽ", "ヾ", ",", ".", "!", "?", ")", "]", ":", ";", "%",
};
// Marks a line must not end with: opening brackets.
inline constexpr const char* kMarksThatOpenALine[] = {"「", "『", "（", "【", "〔", "〈", "《", "“", "‘", "(", "["};

// Words seen cut across two lines ("ございま/す。", "変/更", "タッ/チ"), each with a piece of the
// talk page it was seen cut in (set character by character, that page's line ends there), or null
// for one seen in a story line or a how-to-play page (ICU's phrases part 先物|取引, 感激いた|しました,
// 手数料をい|ただいて).
struct WordSeenCut {
    const char* word;
    const char* page;
};
inline constexpr WordSeenCut kWordsSeenCut[] = {
    {"ございます", "お嬢様、借金の返済おめでとうございます！"},
    {"ますぞ。", "商品棚をタッチすると詳細が見られますぞ。"},
    {"しょう。", "まずは目の前の商品棚から見てみましょう。"},
    {"変更", "「変更」を押すか"},
    {"タッチ", "選んだ棚をもう一度タッチしてくだされ。"},
    {"販売ボーナス", "販売ボーナスが獲得できますぞ。"},
    {"タルトの森", "ダンジョン「タルトの森」から始めましょうぞ。"},
    {"くだされ。", "お嬢様、よく覚えておいてくだされ。"},
    {"貯めて", "地道に貯めていきましょう。"},
    {"してみましょう", "さっそく販売してみましょう。"},
    {"返済できますぞ", "借金を返済できますぞ。"},
    {"先物取引", nullptr},
    {"いたしました", nullptr},
    {"ございませぬ", nullptr},
    {"いただいて", nullptr},
    {"返していけば", nullptr},
};

// The word cut by the lines, or "" when it is whole wherever it stands.
inline std::string cutSeenWord(const std::vector<std::string>& lines) {
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string joined = lines[i] + lines[i + 1];
        for (const WordSeenCut& seen : kWordsSeenCut) {
            const std::string_view word(seen.word);
            for (size_t at = joined.find(word); at != std::string::npos; at = joined.find(word, at + 1)) {
                if (at < lines[i].size() && at + word.size() > lines[i].size()) return seen.word;
            }
        }
    }
    return "";
}

// A last line shorter than this reads as left over ("す。").
inline constexpr size_t kShortestLastLine = 3;

inline size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// The label's lines grouped by the paragraph they belong to, or empty when they do not add up to
// the label's text.
inline std::vector<std::vector<std::string>> paragraphLines(const engine::LabelTTF& label) {
    std::vector<std::vector<std::string>> grouped;
    const std::vector<std::string>& lines = label.getLines();
    std::string_view rest(label.getString());
    size_t next = 0;
    while (true) {
        const size_t newline = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, newline);
        std::vector<std::string> own;
        std::string joined;
        do {
            if (next >= lines.size()) return {};
            joined += lines[next];
            own.push_back(lines[next++]);
        } while (joined.size() < paragraph.size());
        if (joined != paragraph) return {};
        grouped.push_back(own);
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    return next == lines.size() ? grouped : std::vector<std::vector<std::string>>{};
}

// Whether the line begins with a kanji (CJK unified ideographs).
inline bool beginsWithIdeograph(const std::string& line) {
    if (line.size() < 3) return false;
    const auto lead = static_cast<unsigned char>(line[0]);
    const auto second = static_cast<unsigned char>(line[1]);
    return (lead == 0xE4 && second >= 0xB8) || (lead >= 0xE5 && lead <= 0xE9);
}

inline float widthOf(const engine::LabelTTF& label, std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return engine::LabelTTF::create(text, label.getFontName(), label.getFontSize())->getContentSize().width;
}

// Why the line that ends at `end` of the paragraph should have ended elsewhere, or "".
inline std::string wrongLineEnd(const engine::LabelTTF& label, const std::string& paragraph, size_t end) {
    const std::vector<size_t> breaks = engine::TextLayout::breakOpportunities(paragraph);
    size_t before = 0;
    for (size_t at : breaks) {
        if (at == end) return "";
        if (at > end) {
            // The word the line end falls in may be cut only when it cannot fit on a line of its own.
            const std::string word = paragraph.substr(before, at - before);
            if (widthOf(label, word) > label.getDimensions().width) return "";
            return "\"" + word + "\" is cut";
        }
        before = at;
    }
    return "";
}

inline ::testing::AssertionResult readsAsSet(const engine::LabelTTF* label) {
    const engine::Size box = label->getDimensions();
    const std::string& text = label->getString();
    const auto failure = [&]() { return ::testing::AssertionFailure() << "\"" << text << "\": "; };
    const auto* laidOut = engine::LabelTTF::create(text, label->getFontName(), label->getFontSize(), {box.width, 0},
                                                   engine::TextHAlignment::kLeft);
    if (box.height > 0 && laidOut->getContentSize().height > box.height) {
        return failure() << laidOut->getLines().size() << " lines do not fit in " << box.height;
    }
    const auto paragraphs = paragraphLines(*label);
    if (paragraphs.empty()) return failure() << "the lines do not add up to the text";
    for (const std::vector<std::string>& lines : paragraphs) {
        std::string paragraph;
        for (const std::string& line : lines) paragraph += line;
        size_t end = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (box.width > 0 && widthOf(*label, line) > box.width) {
                return failure() << "\"" << line << "\" is " << widthOf(*label, line) << " wide in " << box.width;
            }
            for (const char* mark : kMarksThatCloseALine) {
                if (i > 0 && line.starts_with(mark)) return failure() << "\"" << line << "\" begins with " << mark;
            }
            for (const char* mark : kMarksThatOpenALine) {
                if (i + 1 < lines.size() && line.ends_with(mark)) return failure() << "\"" << line << "\" ends with " << mark;
            }
            if (i + 1 < lines.size() && (line.ends_with("お") || line.ends_with("ご")) && beginsWithIdeograph(lines[i + 1])) {
                return failure() << "\"" << line << "\" parts a prefix from its word";
            }
            end += line.size();
            if (i + 1 < lines.size()) {
                const std::string wrong = wrongLineEnd(*label, paragraph, end);
                if (!wrong.empty()) return failure() << wrong << " after \"" << line << "\"";
            }
        }
        if (const std::string cut = cutSeenWord(lines); !cut.empty()) return failure() << "\"" << cut << "\" is cut";
        if (lines.size() > 1 && characterCount(lines.back()) < kShortestLastLine) {
            return failure() << "the last line \"" << lines.back() << "\" is short";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace testing_support
