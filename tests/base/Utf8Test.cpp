/*
 * Checks UTF-8 validation with a table of named cases, then checks that replacing malformed bytes
 * gives the expected text and that the result passes the same validation.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/Utf8.h"

namespace {

struct Utf8Case {
    const char* what;
    std::string text;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.what; }

class Utf8Validity : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, MatchesUnicodeWellFormedness) {
    EXPECT_EQ(engine::Utf8::isValid(GetParam().text), GetParam().valid) << GetParam().what;
}

// The limits are tested from both sides: F4 8F BF BF encodes U+10FFFF and is valid, F4 90 80 80
// would be one higher and is not. "\xE3\x81" "a" is split into two literals because the letter a
// is a hex digit and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Validity,
    ::testing::Values(Utf8Case{"empty", "", true}, Utf8Case{"ascii with nul", std::string("a\0b", 3), true},
                      Utf8Case{"japanese", "お嬢様のアイテムショップ", true},
                      Utf8Case{"four byte", "\xF0\x9F\x92\x8E", true},
                      Utf8Case{"highest code point", "\xF4\x8F\xBF\xBF", true},
                      Utf8Case{"lone continuation", "\x80", false},
                      Utf8Case{"truncated at end", "\xE3\x81", false},
                      Utf8Case{"truncated before ascii", "\xE3\x81" "a", false},
                      Utf8Case{"overlong slash", "\xC0\xAF", false},
                      Utf8Case{"overlong three byte", "\xE0\x80\xAF", false},
                      Utf8Case{"surrogate", "\xED\xA0\x80", false},
                      Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", false},
                      Utf8Case{"invalid lead", "\xFF", false},
                      Utf8Case{"five byte lead", "\xF8\x88\x80\x80\x80", false}));

TEST(Utf8, IllFormedStretchesAreReplacedOncePerMaximalSubpart) {
    struct Case {
        std::string text;
        std::string replaced;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // Bytes that begin a well-formed sequence share one mark, so E3 81 gives one. In F4 90 80 80
    // the 90 may not follow F4, so F4 is replaced alone and each of the three stray bytes after it
    // gets its own: four marks.
    const Case cases[] = {
        {"お嬢様", "お嬢様"},
        {"\xE3\x81", fffd},                       // cut at the end
        {"\xE3\x81" "a", fffd + "a"},             // cut before ASCII
        {"\xF0\x9F\x92\xE3\x81\x82", fffd + "あ"}, // cut before a whole character
        {"\xC0\xAF", fffd + fffd},                // overlong lead is one subpart, its tail another
        {"\x80\x80", fffd + fffd},
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        const std::string replaced = engine::Utf8::withReplacements(c.text);
        EXPECT_EQ(replaced, c.replaced);
        EXPECT_TRUE(engine::Utf8::isValid(replaced));
    }
}

} // namespace
