/*
 * Checks the command line reader: which options it takes, what their absence means and which
 * combinations it refuses. Each test passes a word list, without the program name, through a small
 * helper and looks at the resulting options or the error text.
 */
#include <gtest/gtest.h>

#include "host/CLaunchOptions.h"

namespace {

// Returns the parser's result and hands over the error text only when asked, so tests of accepted
// lines can leave it out.
std::optional<CLaunchOptions> parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
    std::string error;
    auto options = CLaunchOptions::parse(args, error);
    if (errorOut) *errorOut = error;
    return options;
}

TEST(LaunchOptions, ReadsEveryOption) {
    auto options = parse({"--headless", "--seconds", "3", "--screenshot", "/tmp/a.png", "--data-dir", "/tmp/d",
                          "--scale", "2", "--server", "http://127.0.0.1:8080", "--autoplay", "--autoplay-records",
                          "/tmp/r.json"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->seconds, 3.0);
    EXPECT_EQ(options->screenshotPath, "/tmp/a.png");
    EXPECT_EQ(options->dataDirectory, "/tmp/d");
    EXPECT_EQ(options->scale, 2);
    EXPECT_EQ(options->serverUrl, "http://127.0.0.1:8080");
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->autoplayRecordsPath, "/tmp/r.json");
}

TEST(LaunchOptions, TheTourTakesItsFolderWithAScaleAndADataFolder) {
    auto options = parse({"--tour", "/tmp/t", "--scale", "1", "--data-dir", "/tmp/d"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->tourDirectory, "/tmp/t");
    EXPECT_EQ(options->scale, 1);
    EXPECT_EQ(options->dataDirectory, "/tmp/d");
    EXPECT_TRUE(parse({})->tourDirectory.empty()) << "no tour unless asked";
}

TEST(LaunchOptions, NothingGivenMeansAWindowUntilClosed) {
    auto options = parse({});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->seconds);
    // 0 stands for no scale given; it can't be mistaken for a request, since "--scale 0" is
    // refused below.
    EXPECT_EQ(options->scale, 0);
    EXPECT_FALSE(options->autoplay);
}

TEST(LaunchOptions, RefusesBadCommandLines) {
    // Besides missing and malformed values ("3x" has a number with something left over), the list
    // holds options that are fine only in company: a screenshot or autoplay records alone, or a
    // tour together with a running time.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},           {"--seconds", "-1"},     {"--seconds", "3x"},     {"--seconds", "nan"},
        {"--scale", "0"},        {"--scale", "9"},        {"--scale", "two"},      {"--screenshot", "a.png"},
        {"--server", "file:///etc/passwd"},               {"--frobnicate", "1"},   {"stray"},
        {"--tour"},              {"--tour", "/tmp/t", "--seconds", "3"},
        {"--tour", "/tmp/t", "--seconds", "3", "--screenshot", "/tmp/a.png"},
        {"--autoplay-records", "r.json"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << args[0];
        // A refusal must also say why, so an empty error text fails as well.
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace
