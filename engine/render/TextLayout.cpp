/*
 * Splits UTF-8 text into lines that fit a pixel width, as measured by SDL_ttf. breakLines cuts at
 * newlines first, then wrapParagraph wraps each non-empty paragraph, preferring spaces and keeping
 * closing marks off the start of a line.
 */
#include "engine/render/TextLayout.h"

#include <string_view>

namespace engine {

namespace {

size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // Stray or invalid bytes count as one, so a scan moves forward on any input.
    return 1;
}

// Byte offset just after the first `characters` code points.
size_t advance(std::string_view text, size_t characters) {
    size_t offset = 0;
    while (characters-- > 0 && offset < text.size()) {
        offset += utf8Length(static_cast<unsigned char>(text[offset]));
    }
    // A character cut short at the end of the text can carry the offset past it, hence the clamp.
    return offset < text.size() ? offset : text.size();
}

bool startsWithClosingMark(std::string_view text) {
    static constexpr std::string_view kClosing[] = {"、", "。", "」", "』", "）", "！", "？", "ー", "…",
                                                    "・", ",", ".", "!", "?", ")"};
    for (std::string_view mark : kClosing) {
        if (text.substr(0, mark.size()) == mark) return true;
    }
    return false;
}

void wrapParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth, std::vector<std::string>& lines) {
    while (!paragraph.empty()) {
        int extent = 0;
        int count = 0;
        // SDL_ttf needs a terminated string, which a view into the paragraph is not.
        std::string rest(paragraph);
        if (TTF_MeasureUTF8(font, rest.c_str(), maxWidth, &extent, &count) != 0) count = 0;
        // At least one character is taken even if none fits or measuring fails; otherwise the loop
        // would never end.
        size_t cut = advance(paragraph, static_cast<size_t>(count > 0 ? count : 1));
        if (cut < paragraph.size()) {
            size_t space = paragraph.substr(0, cut).find_last_of(' ');
            // The space stays on the upper line: if four characters of "ab cd" fit, the cut moves
            // from 4 to 3, giving "ab " and "cd".
            if (space != std::string_view::npos && space > 0) cut = space + 1;
            // Closing marks join this line even when that makes it wider than maxWidth.
            while (cut < paragraph.size() && startsWithClosingMark(paragraph.substr(cut))) {
                cut += utf8Length(static_cast<unsigned char>(paragraph[cut]));
            }
        }
        lines.emplace_back(paragraph.substr(0, cut));
        paragraph.remove_prefix(cut);
    }
}

} // namespace

std::vector<std::string> TextLayout::breakLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::string_view rest(text);
    while (true) {
        size_t newline = rest.find('\n');
        std::string_view paragraph = rest.substr(0, newline);
        if (maxWidth > 0 && font && !paragraph.empty()) {
            wrapParagraph(font, paragraph, maxWidth, lines);
        } else {
            // Empty paragraphs are kept, so "a\n" gives two lines and empty text gives one.
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    return lines;
}

int TextLayout::lineWidth(TTF_Font* font, const std::string& line) {
    int width = 0;
    int height = 0;
    if (!font || line.empty() || TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) return 0;
    return width;
}

} // namespace engine
