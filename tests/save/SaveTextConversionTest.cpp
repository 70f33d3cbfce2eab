#include <gtest/gtest.h>

#include <string>

#include "save/SaveTextConversion.h"

namespace {

// Every byte value except space and DEL, the two the save writer never leaves in a text.
std::string allBytesButSpaceAndDel() {
    std::string text;
    for (int b = 0; b < 256; ++b) {
        if (b != 0x20 && b != 0x7F) text += static_cast<char>(b);
    }
    return text;
}

TEST(SaveTextConversion, CurrentScrambleUndoesItselfOnEveryByteButSpaceAndDel) {
    // Repeated so that every byte meets every value of the rolling key.
    std::string text;
    for (int i = 0; i < 33; ++i) text += allBytesButSpaceAndDel();
    EXPECT_EQ(convertString2(convertString2(text)), text);
}

TEST(SaveTextConversion, CurrentScrambleChangesTextButKeepsItPrintableAndLeavesUtf8Alone) {
    const std::string text = "{\"name\":\"お店[[space]]A\",\"money\":100.000000}";
    const std::string scrambled = convertString2(text);
    EXPECT_NE(scrambled, text);
    ASSERT_EQ(scrambled.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto before = static_cast<unsigned char>(text[i]);
        const auto after = static_cast<unsigned char>(scrambled[i]);
        if (before >= 0x80) {
            EXPECT_EQ(after, before) << "byte " << i;
        } else {
            EXPECT_GE(after, 33) << "byte " << i;
            EXPECT_LE(after, 126) << "byte " << i;
        }
    }
}

TEST(SaveTextConversion, EarlierScrambleUndoesItselfAndNeverProducesForbiddenBytes) {
    const std::string text = "{\"money\":100.000000,\"name\":\"\xE3\x81\x8A\"}";
    const std::string scrambled = convertString(text);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(convertString(scrambled), text);
    for (char c : scrambled) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_FALSE(byte == 0x00 || byte == 0x20 || (byte >= 0x07 && byte <= 0x0D) || byte == 0x1B);
    }
}

} // namespace
