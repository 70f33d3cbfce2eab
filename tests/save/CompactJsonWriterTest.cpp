/*
 * Pins the exact text that CCompactJsonWriter::write gives for JSON values: numbers in fixed
 * notation with six decimals, strings with a set list of escapes, containers without white space
 * and with keys in byte order. The tests pass a value to the static write and compare the whole
 * result, so a change of a single byte fails. Where the spelling is unusual, the text is also
 * parsed again to show that it is still JSON. The tests share no state of their own, but one
 * changes the locale of the whole process and puts it back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "save/CCompactJsonWriter.h"

namespace {

using Json = nlohmann::json;

// The longest value passed here, -DBL_MAX, takes 317 characters: a sign, 309 digits, the point and
// six decimals. So 512 bytes hold it with its terminator.
std::string printfF(double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

TEST(CompactJsonWriter, NumbersAreWrittenAsPrintfFixedWithSixDecimals) {
    struct Case {
        Json value;
        const char* text;
    };
    // Integers get decimals too. The float 0.7f widens to about 0.69999999 and rounds back to
    // 0.700000; 1.0000005 rounds up to 1.000001, while 0.0000004 vanishes to 0.000000.
    const Case cases[] = {
        {Json(100u), "100.000000"},
        {Json(0.5), "0.500000"},
        {Json(static_cast<double>(0.7f)), "0.700000"},
        {Json(-3), "-3.000000"},
        {Json(99999999u), "99999999.000000"},
        {Json(4294967295u), "4294967295.000000"},
        {Json(1.0000005), "1.000001"},
        {Json(0.0000004), "0.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(CCompactJsonWriter::write(c.value), c.text) << c.value.dump();
}

TEST(CompactJsonWriter, NumbersMatchPrintfAcrossMagnitudes) {
    // The values reach from one that rounds to zero, 2.5e-7, to the largest finite doubles, whose
    // digits must be written out in full without an exponent.
    for (double value : {0.1, 1.0 / 3.0, 123456.789, 1e15 + 0.25, 1e22, DBL_MAX, -DBL_MAX, 2.5e-7}) {
        EXPECT_EQ(CCompactJsonWriter::write(Json(value)), printfF(value));
    }
}

TEST(CompactJsonWriter, DecimalPointDoesNotFollowTheLocale) {
    // A locale with a decimal comma would break every save written with the C library's %f.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because a later setlocale call may overwrite the string that the returned
    // pointer refers to.
    const std::string saved = previous ? previous : "C";
    // A null result means the locale was not changed, so the test can be skipped here with nothing
    // to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(CCompactJsonWriter::write(Json(0.5)), "0.500000");
    // The locale belongs to the whole process, so tests that run later would otherwise print
    // decimal commas with %f.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// JSON has no number for NaN or infinity; null keeps the surrounding text parseable.
TEST(CompactJsonWriter, NumbersWithoutJsonSpellingBecomeNull) {
    EXPECT_EQ(CCompactJsonWriter::write(Json(std::nan(""))), "null");
    EXPECT_EQ(CCompactJsonWriter::write(Json(std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(CCompactJsonWriter::write(Json(-std::numeric_limits<double>::infinity())), "null");
}

TEST(CompactJsonWriter, StringsCarryExactlyTheListedEscapes) {
    struct Case {
        std::string text;
        const char* written;
    };
    // The slash and DEL are escaped although JSON does not demand it, while UTF-8 text and the
    // characters '<>& pass through as they are.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\b", "\"a\\\\b\""},
        {"http://x/y", "\"http:\\/\\/x\\/y\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {std::string(1, '\0'), "\"\\u0000\""},
        {"\x7f", "\"\\u007f\""},
        {"お店 A", "\"お店 A\""},
        {"'<>&", "\"'<>&\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CCompactJsonWriter::write(Json(c.text)), c.written);
        // And every one reads back as the same text.
        EXPECT_EQ(Json::parse(CCompactJsonWriter::write(Json(c.text))).get<std::string>(), c.text);
    }
}

TEST(CompactJsonWriter, IllFormedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string text;
        const char* written;
    };
    // The count of replacement characters matters: a sequence cut short gives one for all its
    // bytes, as F0 9F 92 does, but C0 AF gives two and the surrogate ED A0 80 gives three, one for
    // each byte.
    const Case cases[] = {
        {"\xE5\xBA\x97\xE5\xBA", "\"\xE5\xBA\x97\xEF\xBF\xBD\""},           // 店 and a cut 店
        {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                    // overlong: two subparts
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},      // a surrogate
        {"\xF0\x9F\x92" "!", "\"\xEF\xBF\xBD!\""},
    };
    for (const auto& c : cases) {
        const std::string written = CCompactJsonWriter::write(Json(c.text));
        EXPECT_EQ(written, c.written);
        // With exceptions turned off, parse returns a discarded value for bad input, so a failure
        // is reported by the check and does not throw.
        EXPECT_FALSE(Json::parse(written, nullptr, false).is_discarded());
    }
}

TEST(CompactJsonWriter, ObjectsAreCompactWithKeysInByteOrder) {
    // The keys are added out of order on purpose. Byte order puts Zeta before a_10, since Z is
    // 0x5A and a is 0x61, and a_10 before a_2, since the character 1 comes before 2.
    Json object = Json::object();
    object["stamina"] = 10u;
    object["Zeta"] = true;
    object["\xC3\xA9t\xC3\xA9"] = false;  // a key above 0x7F sorts after every ASCII key
    object["a_10"] = nullptr;
    object["a_2"] = "x";
    object["list"] = Json::array({1, "two", Json::object()});
    EXPECT_EQ(CCompactJsonWriter::write(object),
              "{\"Zeta\":true,\"a_10\":null,\"a_2\":\"x\",\"list\":[1.000000,\"two\",{}],"
              "\"stamina\":10.000000,\"\xC3\xA9t\xC3\xA9\":false}");
}

TEST(CompactJsonWriter, EmptyContainers) {
    EXPECT_EQ(CCompactJsonWriter::write(Json::object()), "{}");
    EXPECT_EQ(CCompactJsonWriter::write(Json::array()), "[]");
}

} // namespace
