// Every character the game can show has a glyph in the fonts its labels draw with (the chain of
// each of the two faces the layouts name), so that none shows as an empty box. The texts are
// gathered from where they live: every string literal of the game's code (the families' text
// tables, the tutorials, the story), the data tables, the layouts' texts and titles, and the
// printable ASCII that numbers and formats put in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/FontCache.h"

namespace {

// The test gathers a set of code points from the source tree, then asks each face's font chain
// whether it covers them. Files are read whole by textOf and reduced to their shown texts by a
// helper for each kind, and all of these end in addCodePoints, which decodes UTF-8 into the one
// shared set. utf8 goes the other way, so that a failure can print the missing characters
// themselves.
const std::filesystem::path kSources = TROMELIA_SOURCE_DIR;

std::string textOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Expects valid UTF-8 and does not check it. The lead byte gives the length, and each following
// byte adds six bits: E3 82 B7 starts as 3, becomes 0xC2, then 0x30B7, which is シ.
void addCodePoints(const std::string& text, std::set<char32_t>& into) {
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // The second bound keeps a character cut off at the end of the text from reading past it.
        for (size_t i = 1; i < length && at + i < text.size(); ++i) c = (c << 6) | (text[at + i] & 0x3F);
        // Line breaks, tabs and other control characters need no glyph.
        if (c >= 0x20) into.insert(c);
        at += length;
    }
}

// The string literals of a source file, comments left out.
void addLiterals(const std::string& source, std::set<char32_t>& into) {
    // A literal must open and close on one line. Escapes are not decoded: \n counts as a backslash
    // and an n, both of which are in the ASCII range added anyway.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos && std::count(line.begin(), line.begin() + static_cast<long>(comment), '"') % 2 == 0) {
            line.resize(comment);
        }
        for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) addCodePoints((*it)[1], into);
    }
}

// Walks the whole tree, so a text counts at any depth. Strings under other keys are passed over.
void addLayoutTexts(const nlohmann::json& node, std::set<char32_t>& into) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if ((key == "text" || key == "title") && value.is_string()) addCodePoints(value.get<std::string>(), into);
            addLayoutTexts(value, into);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) addLayoutTexts(value, into);
    }
}

std::set<char32_t> everyCharacterTheGameShows() {
    std::set<char32_t> shown;
    // Stops before 0x7F, which is a control character, and so adds 95 characters.
    for (char32_t c = 0x20; c < 0x7F; ++c) shown.insert(c);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSources / "Classes")) {
        const auto extension = entry.path().extension();
        if (extension == ".h" || extension == ".cpp") addLiterals(textOf(entry.path()), shown);
    }
    for (const auto& entry : std::filesystem::directory_iterator(kSources / "assets" / "data")) {
        // The whole table is taken, column names and separators included.
        if (entry.path().extension() == ".csv") addCodePoints(textOf(entry.path()), shown);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSources / "assets" / "layouts")) {
        if (entry.path().extension() == ".layout") addLayoutTexts(nlohmann::json::parse(textOf(entry.path())), shown);
    }
    return shown;
}

// Reverses addCodePoints: 0x3010 becomes E3 80 90, which is 【.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

TEST(GlyphCoverageTest, EveryCharacterTheGameShowsHasAGlyphInEachFace) {
    const std::set<char32_t> shown = everyCharacterTheGameShows();
    // ASCII alone gives 95, so this fails when the folders yielded little or nothing, where the
    // coverage check would pass with nothing to look for.
    ASSERT_GT(shown.size(), 500u) << "the kana, the kanji and the marks of the game's texts";
    // Three marks that must have been gathered, each decoded into a set of its own, which then
    // holds just that one.
    for (const char* mark : {"【", "】", "―"}) {
        std::set<char32_t> one;
        addCodePoints(mark, one);
        EXPECT_TRUE(shown.count(*one.begin())) << mark << " is among the texts gathered";
    }
    for (const std::string& face : {engine::FontCache::defaultFontName(), std::string("rounded-mplus-1m-bold.ttf")}) {
        const engine::FontChain& fonts = engine::FontCache::getInstance()->chainFor(face, 16);
        ASSERT_FALSE(fonts.empty()) << face;
        std::string missing;
        for (char32_t c : shown) {
            // Collects the gaps instead of stopping at the first, so one failure lists every
            // missing character of the face.
            if (!fonts.covers(c)) missing += utf8(c);
        }
        EXPECT_EQ(missing, "") << face;
    }
}

} // namespace
