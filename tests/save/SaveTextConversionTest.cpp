#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "save/CSavedataConfig.h"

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

// Every save on a player's disk was scrambled with these keys: a changed start value or step would
// make all of them unreadable, and a round trip alone cannot tell. The fixtures were scrambled
// outside the game from the plain text below.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TROMELIA_SOURCE_DIR) + "/tests/save/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kFixturePlain =
    "{\"bgm\":false,\"bgmvol\":0.250000,\"se\":true,\"sells\":true,\"sevol\":0.500000,\"stamina\":false}";

TEST(SaveTextConversion, BothScramblesMatchTheTextsSavedWithTheirKeys) {
    ASSERT_FALSE(fixture("config.dat").empty());
    EXPECT_EQ(convertString2(kFixturePlain), fixture("config.dat"));
    EXPECT_EQ(convertString2(fixture("config.dat")), kFixturePlain);
    ASSERT_FALSE(fixture("config-earlier.dat").empty());
    EXPECT_EQ(convertString(fixture("config-earlier.dat")), kFixturePlain);
}

TEST(SaveTextConversion, ASavedConfigRecordIsByteForByteTheFixture) {
    engine::AutoreleasePool pool;
    engine::RefPtr<CSavedataConfig> config(CSavedataConfig::create());
    config->setBgmEnable(false);
    config->setStaminaPushEnable(false);
    config->setBgmVolume(0.25f);
    config->setSeVolume(0.5f);
    EXPECT_EQ(config->makeSaveText(), fixture("config.dat"));

    engine::RefPtr<CSavedataConfig> earlier(CSavedataConfig::create());
    ASSERT_TRUE(earlier->doLoadFromRawStr(fixture("config-earlier.dat")));
    EXPECT_FALSE(earlier->getBgmEnable());
    EXPECT_FLOAT_EQ(earlier->getBgmVolume(), 0.25f);
    EXPECT_EQ(earlier->makeSaveText(), fixture("config.dat"));
}

} // namespace
