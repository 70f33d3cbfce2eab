// The desktop executable's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CLaunchOptions {
    bool headless = false;
    // Game seconds to run before going to the background and exiting; none: run until closed.
    std::optional<double> seconds;
    std::string screenshotPath;
    std::string dataDirectory;
    // 0: the largest integer scale that fits the screen.
    int scale = 0;
    std::string serverUrl;
    // Where the tour writes its pictures; empty: no tour, the game runs.
    std::string tourDirectory;
    // The scripted player plays under a fixed clock: a new game, or the one the data folder holds.
    bool autoplay = false;
    // Where the scripted player's run writes the records it ended with (the test's expectation form).
    std::string autoplayRecordsPath;

    // Reads the arguments after the program name. On a bad command line returns nullopt and puts
    // the reason in `error`.
    static std::optional<CLaunchOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* usage();
};
