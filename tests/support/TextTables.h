// The game's texts as they ship, read from the sources rather than listed again in a test: every
// named text of the text tables of Classes/ and the host (`constexpr const char* kName = "…";`,
// literals written in pieces joined) that holds Japanese, so that a text added to a table is
// measured without anyone adding it to a test. And the words a format may be filled with.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

// A C++ string literal's text, its escapes read.
inline std::string unescaped(const std::string& literal) {
    std::string text;
    for (size_t at = 0; at < literal.size(); ++at) {
        if (literal[at] != '\\' || at + 1 == literal.size()) {
            text += literal[at];
            continue;
        }
        const char escaped = literal[++at];
        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    return text;
}

// The named texts of one source file.
inline std::vector<std::string> namedTextsOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const std::regex named(R"re(constexpr\s+const\s+char\s*\*\s*k\w+\s*=\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+);)re");
    static const std::regex piece(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::vector<std::string> texts;
    for (std::sregex_iterator it(source.begin(), source.end(), named), end; it != end; ++it) {
        const std::string pieces = (*it)[1];
        std::string text;
        for (std::sregex_iterator p(pieces.begin(), pieces.end(), piece); p != end; ++p) text += unescaped((*p)[1]);
        texts.push_back(text);
    }
    return texts;
}

inline bool holdsJapanese(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0xE3) return true;
    }
    return false;
}

// Every named text of the game's headers that holds Japanese, file by file in a fixed order.
inline std::vector<std::string> japaneseTextsOfTheTables() {
    std::vector<std::filesystem::path> headers;
    for (const char* folder : {"Classes", "host"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(TROMELIA_SOURCE_DIR) / folder)) {
            if (entry.path().extension() == ".h") headers.push_back(entry.path());
        }
    }
    std::sort(headers.begin(), headers.end());
    std::vector<std::string> texts;
    for (const auto& header : headers) {
        for (const std::string& text : namedTextsOf(header)) {
            if (holdsJapanese(text)) texts.push_back(text);
        }
    }
    return texts;
}

inline bool takesArguments(const std::string& format) { return format.find('%') != std::string::npos; }

// The format with its "%s" given `words` in turn (the last for any more) and every number ("%u",
// "%02u") `number`; "%%" is a "%".
inline std::string filled(const std::string& format, const std::vector<std::string>& words, unsigned number) {
    std::string text;
    size_t word = 0;
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%' || at + 1 == format.size()) {
            text += format[at];
            continue;
        }
        size_t end = at + 1;
        while (end < format.size() && (std::isdigit(static_cast<unsigned char>(format[end])) != 0)) ++end;
        const char kind = format[end];
        if (kind == 's') {
            if (!words.empty()) text += words[std::min(word++, words.size() - 1)];
        } else if (kind == 'u' || kind == 'd') {
            text += std::to_string(number);
        } else {
            text += kind;
        }
        at = end;
    }
    return text;
}

// Numbers of every length a "%u" may show, from one digit to the largest.
inline std::vector<unsigned> numbersOfEveryLength() {
    std::vector<unsigned> numbers;
    for (unsigned long long n = 9; n < 4294967295ull; n = n * 10 + 9) numbers.push_back(static_cast<unsigned>(n));
    numbers.push_back(4294967295u);
    return numbers;
}

// Shop names a player may give, one to twelve characters (the most the naming takes) of kana and
// kanji, of full-width letters, of narrow letters, and one with marks in it.
inline std::vector<std::string> shopNames() {
    std::vector<std::string> names;
    const char* kana = "まんぷく堂まんぷく堂まん";
    const std::string wide = "ＷＷＷＷＷＷＷＷＷＷＷＷ";
    size_t kanaBytes = 0;
    for (size_t length = 1; length <= 12; ++length) {
        kanaBytes += (static_cast<unsigned char>(kana[kanaBytes]) < 0x80) ? 1 : 3;
        names.emplace_back(kana, kanaBytes);
        names.push_back(wide.substr(0, 3 * length));
        names.push_back(std::string(length, 'W'));
    }
    names.push_back("お店！お店！お店！お店！");
    names.push_back("ラーメン屋ラーメン屋ラー");
    return names;
}

} // namespace testing_support
