/*
 * Splits text into blocks and gives typed access to the words of their headers. parse walks the
 * text line by line, turning the first line after a gap into a header through splitWords and
 * keeping later lines whole as body. Callers such as TuneScore then look up options and convert
 * them with toFloat or toInt, where a malformed number comes back as nullopt.
 */
#include "TextBlocks.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace assetgen {

// The first match wins. The '=' must follow the key directly, so "vibrato" does not pick up
// "vibrato_rate=5". A word like "vol=" yields an empty string, not nullopt.
std::optional<std::string> TextBlock::option(std::string_view key) const
{
    for (const std::string& word : header) {
        if (word.size() > key.size() && word.compare(0, key.size(), key) == 0 && word[key.size()] == '=') {
            return word.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

int TextBlock::intOption(std::string_view key, int fallback) const
{
    const auto text = option(key);
    return text ? TextBlocks::toInt(*text).value_or(fallback) : fallback;
}

namespace {

// from_chars ignores the locale and accepts neither leading blanks nor a plus sign.
template <class T>
std::optional<T> number(std::string_view text)
{
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first foreign character, so "12x" would pass as 12 without the check
    // that the end was reached.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<float> TextBlocks::toFloat(std::string_view text)
{
    return number<float>(text);
}

std::optional<int> TextBlocks::toInt(std::string_view text)
{
    return number<int>(text);
}

bool TextBlock::hasFlag(std::string_view word) const
{
    for (const std::string& w : header) {
        if (w == word) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> TextBlocks::splitWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') {
            ++end;
        }
        // Trailing blanks leave an empty range here, which is no word.
        if (end > i) {
            words.emplace_back(line.substr(i, end - i));
        }
        i = end;
    }
    return words;
}

std::vector<TextBlock> TextBlocks::parse(std::string_view text)
{
    std::vector<TextBlock> blocks;
    bool inBlock = false;
    int lineNo = 0;
    std::size_t pos = 0;
    // pos moves to one past the end after the last line, so a file without a final newline still
    // has its last line read.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        // Tested before the blank-line case, so a comment inside a block does not end it. Only a
        // '#' in the first column counts.
        if (!line.empty() && line.front() == '#') {
            continue;
        }
        if (line.empty()) {
            inBlock = false;
            continue;
        }
        if (!inBlock) {
            blocks.push_back(TextBlock{splitWords(line), {}, lineNo});
            inBlock = true;
        } else {
            blocks.back().body.emplace_back(line);
        }
    }
    return blocks;
}

std::optional<std::vector<TextBlock>> TextBlocks::load(const std::string& path)
{
    // Binary mode leaves line endings alone; parse strips the '\r' of Windows files.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream all;
    all << in.rdbuf();
    return parse(all.str());
}

} // namespace assetgen
