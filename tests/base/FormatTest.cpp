/*
 * Calls engine::format and compares the returned string with the text expected of printf-style
 * conversions, at lengths up to 140003 characters and with a null format pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Format.h"

namespace {

TEST(Format, TheGamesConversionsGiveTheirText) {
    struct Case {
        std::string got;
        std::string expected;
    };
    const std::string name = "アトリエ";
    // 4294967295 is the largest 32-bit unsigned value; read as signed it would print as -1.
    const Case cases[] = {
        {engine::format("%uG", 1200u), "1200G"},
        {engine::format("%s様", name.c_str()), "アトリエ様"},
        {engine::format("%u%%", 52u), "52%"},
        {engine::format("王国発展度 %u", 4294967295u), "王国発展度 4294967295"},
        {engine::format("chara_%02u", 7u), "chara_07"},
        {engine::format("%s", ""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Format, ALongTextIsWrittenWholeAndNoFurther) {
    // Longer than any fixed buffer a helper of this kind might keep on the stack.
    const std::string page(70000, 'a');
    const std::string text = engine::format("[%s|%s]", page.c_str(), page.c_str());
    // Two pages of 70000 plus the three marks make 140003 characters, with '|' at index 70001. The
    // size is asserted first because front() and back() need a text that isn't empty.
    ASSERT_EQ(text.size(), 2 * page.size() + 3);
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(text.back(), ']');
    EXPECT_EQ(text[page.size() + 1], '|');
}

TEST(Format, ANullFormatGivesAnEmptyText) {
    const char* none = nullptr;
    EXPECT_EQ(engine::format(none, 0), "");
}

} // namespace
