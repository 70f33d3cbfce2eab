#include "engine/render/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A paragraph's code points, their byte offsets and where a line may end.
struct Paragraph {
    std::string_view text;
    // Byte offset of each code point, then the text's size.
    std::vector<size_t> starts;
    std::vector<UChar32> codePoints;
    // Byte offsets after which a line may end, ascending, the last being the text's size.
    std::vector<size_t> breaks;
};

// Null, said in the error log, when ICU lacks its rules (a build with only part of ICU's data).
std::unique_ptr<icu::BreakIterator> lineBreaker(const char* keywords) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaker(
        icu::BreakIterator::createLineInstance(icu::Locale("ja", "JP", "", keywords), status));
    if (U_SUCCESS(status)) return breaker;
    ENGINE_LOG_ERROR("ICU cannot break lines (%s): %s; lines are cut between any characters", keywords,
                     u_errorName(status));
    return nullptr;
}

// Whether the phrase ending at `at` ends with an honorific prefix (お店, ご安心): お or ご before
// an ideograph. ICU's phrases hang a hiragana on the word before it, so they end "このままお|店を".
bool endsWithHonorificPrefix(const icu::UnicodeString& utf16, int32_t at) {
    if (at < 1 || at >= utf16.length()) return false;
    const UChar prefix = utf16.charAt(at - 1);
    return (prefix == u'お' || prefix == u'ご') && u_hasBinaryProperty(utf16.char32At(at), UCHAR_IDEOGRAPHIC);
}

// The UTF-16 offsets after which a line may end: a phrase's end where the strict rules allow a
// break too. Phrase breaking keeps words whole but does not always keep to the strict rules (it
// ends a phrase before the iteration mark of 「神々」), so a break needs both; and a phrase that
// ends with an honorific prefix gives the prefix to the word it belongs to. Empty when ICU cannot
// make the breakers.
std::vector<int32_t> breakOffsets(const icu::UnicodeString& utf16) {
    static thread_local std::unique_ptr<icu::BreakIterator> phrases = lineBreaker("lb=strict;lw=phrase");
    static thread_local std::unique_ptr<icu::BreakIterator> strict = lineBreaker("lb=strict");
    std::vector<int32_t> offsets;
    if (!phrases || !strict) return offsets;
    phrases->setText(utf16);
    strict->setText(utf16);
    for (int32_t at = phrases->next(); at != icu::BreakIterator::DONE; at = phrases->next()) {
        if (endsWithHonorificPrefix(utf16, at)) {
            --at;
            if (!offsets.empty() && offsets.back() >= at) continue;
        }
        if (at > 0 && strict->isBoundary(at)) offsets.push_back(at);
    }
    return offsets;
}

Paragraph analyse(std::string_view text) {
    Paragraph p{text, {}, {}, {}};
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // UTF-16 offset of each code point, to map the breaks back to bytes.
    std::vector<int32_t> utf16Starts;
    size_t byte = 0;
    for (int32_t unit = 0; unit < utf16.length();) {
        const UChar32 c = utf16.char32At(unit);
        p.starts.push_back(byte);
        p.codePoints.push_back(c);
        utf16Starts.push_back(unit);
        byte += U8_LENGTH(c);
        unit += U16_LENGTH(c);
    }
    p.starts.push_back(text.size());
    utf16Starts.push_back(utf16.length());

    for (int32_t at : breakOffsets(utf16)) {
        const auto found = std::lower_bound(utf16Starts.begin(), utf16Starts.end(), at);
        p.breaks.push_back(p.starts[static_cast<size_t>(found - utf16Starts.begin())]);
    }
    if (p.breaks.empty() || p.breaks.back() != text.size()) p.breaks.push_back(text.size());
    return p;
}

// The line from `from` to `to` as it is measured: without the spaces a break leaves at its end.
std::string lineText(const Paragraph& p, size_t from, size_t to) {
    std::string_view line = p.text.substr(from, to - from);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return std::string(line);
}

size_t characterIndex(const Paragraph& p, size_t byte) {
    return static_cast<size_t>(std::lower_bound(p.starts.begin(), p.starts.end(), byte) - p.starts.begin());
}

bool mayNotStartALine(UChar32 c) {
    switch (u_getIntPropertyValue(c, UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
        return true;
    default:
        return false;
    }
}

// A word too wide for the box: the most characters that fit, at least one, moved back so that the
// next line does not begin with a mark that may not start one.
size_t characterCut(const FontChain& fonts, const Paragraph& p, size_t from, size_t end, int maxWidth) {
    size_t first = characterIndex(p, from);
    const size_t last = characterIndex(p, end);
    size_t cut = first + 1;
    while (cut < last && fonts.width(lineText(p, from, p.starts[cut + 1])) <= maxWidth) ++cut;
    while (cut > first + 1 && cut < last && mayNotStartALine(p.codePoints[cut])) --cut;
    return p.starts[cut];
}

// Whether a character begins or carries a content word: kanji, katakana, Latin letters, digits.
bool wordCharacter(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC) || script == USCRIPT_KATAKANA || script == USCRIPT_LATIN ||
           u_isdigit(c) || c == u'ー';
}

// Whether a break at `at` falls inside what reads as one phrase, though ICU's phrases end there:
// between two word characters (a compound noun: 販売|ボーナス, 先物|取引), or before a kana that
// carries on the word before it (感激いた|しました, よろしいで|しょう, 販売|すると). A phrase
// begins after a punctuation mark or a space, before an opening bracket, or where a word
// character follows a kana.
bool partsAPhrase(const Paragraph& p, size_t at) {
    const size_t next = characterIndex(p, at);
    if (next == 0 || next >= p.codePoints.size()) return false;
    const UChar32 before = p.codePoints[next - 1];
    const UChar32 after = p.codePoints[next];
    const int8_t type = u_charType(before);
    if (type == U_OTHER_PUNCTUATION || type == U_SPACE_SEPARATOR || u_charType(after) == U_START_PUNCTUATION) return false;
    return !(wordCharacter(after) && !wordCharacter(before));
}

// Where the line from `from` ends: the furthest break that fits and parts no phrase, else the
// furthest break that fits, else a cut between characters.
size_t lineEnd(const FontChain& fonts, const Paragraph& p, size_t from, int maxWidth) {
    size_t end = 0;
    size_t insidePhrase = 0;
    for (size_t at : p.breaks) {
        if (at <= from) continue;
        if (fonts.width(lineText(p, from, at)) > maxWidth) {
            if (end != 0) return end;
            return insidePhrase != 0 ? insidePhrase : characterCut(fonts, p, from, at, maxWidth);
        }
        (partsAPhrase(p, at) ? insidePhrase : end) = at;
    }
    return end;
}

size_t charactersIn(const Paragraph& p, size_t from, size_t to) {
    return characterIndex(p, to) - characterIndex(p, from);
}

// The break between the last two lines moved to the candidate where the two are most alike in
// width, both still fitting; false when no candidate gives a last line long enough.
bool balanceAt(const FontChain& fonts, const Paragraph& p, std::vector<size_t>& ends, int maxWidth,
               const std::vector<size_t>& candidates) {
    const size_t from = ends.size() > 2 ? ends[ends.size() - 3] : 0;
    const size_t end = ends.back();
    int bestDifference = -1;
    for (size_t at : candidates) {
        if (at <= from || at >= end || charactersIn(p, at, end) < TextLayout::kShortestLastLine) continue;
        const int first = fonts.width(lineText(p, from, at));
        const int second = fonts.width(lineText(p, at, end));
        if (first > maxWidth || second > maxWidth) continue;
        const int difference = std::abs(first - second);
        if (bestDifference < 0 || difference < bestDifference) {
            bestDifference = difference;
            ends[ends.size() - 2] = at;
        }
    }
    return bestDifference >= 0;
}

// With a short last line, the break before it moves back to where the two lines are most alike:
// to a break opportunity that parts no phrase where there is one, else to any, else (a phrase too
// wide for the box was cut) between two characters where a line may begin.
void balanceLastTwo(const FontChain& fonts, const Paragraph& p, std::vector<size_t>& ends, int maxWidth) {
    if (ends.size() < 2 || charactersIn(p, ends[ends.size() - 2], ends.back()) >= TextLayout::kShortestLastLine) return;
    std::vector<size_t> betweenPhrases;
    std::copy_if(p.breaks.begin(), p.breaks.end(), std::back_inserter(betweenPhrases),
                 [&](size_t at) { return !partsAPhrase(p, at); });
    if (balanceAt(fonts, p, ends, maxWidth, betweenPhrases) || balanceAt(fonts, p, ends, maxWidth, p.breaks)) return;
    std::vector<size_t> between;
    for (size_t i = 1; i + 1 < p.starts.size(); ++i) {
        if (!mayNotStartALine(p.codePoints[i])) between.push_back(p.starts[i]);
    }
    balanceAt(fonts, p, ends, maxWidth, between);
}

// The line as shown: a space a break leaves at its end stays, as typed.
std::string shownLine(const Paragraph& p, size_t from, size_t to) { return std::string(p.text.substr(from, to - from)); }

void wrapParagraph(const FontChain& fonts, std::string_view text, int maxWidth, std::vector<std::string>& lines) {
    const Paragraph p = analyse(text);
    std::vector<size_t> ends;
    for (size_t from = 0; from < text.size();) {
        from = lineEnd(fonts, p, from, maxWidth);
        ends.push_back(from);
    }
    balanceLastTwo(fonts, p, ends, maxWidth);
    size_t from = 0;
    for (size_t end : ends) {
        lines.push_back(shownLine(p, from, end));
        from = end;
    }
}

} // namespace

std::vector<std::string> TextLayout::breakLines(const FontChain& fonts, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::string_view rest(text);
    while (true) {
        size_t newline = rest.find('\n');
        std::string_view paragraph = rest.substr(0, newline);
        if (maxWidth > 0 && !fonts.empty() && !paragraph.empty()) {
            wrapParagraph(fonts, paragraph, maxWidth, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    return lines;
}

int TextLayout::lineWidth(const FontChain& fonts, const std::string& line) {
    if (fonts.empty() || line.empty()) return 0;
    return fonts.width(line);
}

std::vector<size_t> TextLayout::breakOpportunities(const std::string& paragraph) { return analyse(paragraph).breaks; }

} // namespace engine
